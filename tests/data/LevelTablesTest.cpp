/*
 * Checks the loading of the item and level tables and above all how broken content is reported.
 * Items are loaded first, because the level loader looks up each item name among their weights. A
 * failure is a ContentError with file, line and column, and it leaves the caller's containers as
 * they were. The helpers build complete tables from a few values, so a test states just the cell
 * it is about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LevelTables.h"
#include "platform/ContentError.h"
#include "support/LogCapture.h"

namespace eq {
namespace {

const char* const kItemFile = "assets/Data/ItemData.csv";
const char* const kLevelFile = "assets/Data/LevelData.csv";

// Quarters, halves and whole numbers are exact in a binary float, so the tests can compare weights
// with EXPECT_EQ.
const std::string kItems = "Name;Weight\nApple;0.25\nPear;0.25\nBook;1.5\nCup;2\n";
// The order fixes the column numbers expected below: GameMode 1, Time 2, Turn 3, SpecialItem 4,
// and Item_n at n + 4, so Item_3 is column 7 and Item_12 column 16.
const std::string kLevelHeader =
    "GameMode;Time;Turn;SpecialItem;Item_1;Item_2;Item_3;Item_4;Item_5;Item_6;Item_7;Item_8;"
    "Item_9;Item_10;Item_11;Item_12";

// One level line with all sixteen cells; the items fill Item_1 onwards.
std::string LevelLine(const std::string& mode, const std::string& time, const std::string& turn,
                      const std::string& special, const std::vector<std::string>& items) {
    std::string line = mode + ";" + time + ";" + turn + ";" + special;
    // Missing items become empty cells, so the line keeps its sixteen cells and is not mistaken
    // for a short row. Items past the twelfth would be left out. No line end is added; callers
    // join the lines themselves.
    for (int i = 0; i < 12; ++i) line += ";" + (i < static_cast<int>(items.size()) ? items[i] : "");
    return line;
}

std::unordered_map<std::string, float> LoadItems(const std::string& text) {
    const TextAsset asset{"Data/ItemData", kItemFile, text};
    std::unordered_map<std::string, float> items;
    LevelTables::LoadItemData(&asset, items);
    return items;
}

// The rows are checked against kItems, so a test that expects success may name only Apple, Pear,
// Book and Cup.
std::vector<LevelData> LoadLevels(const std::string& text) {
    const TextAsset asset{"Data/LevelData", kLevelFile, text};
    std::vector<LevelData> levels;
    LevelTables::LoadLevelData(&asset, levels, LoadItems(kItems));
    return levels;
}

TEST(LevelTablesTest, ItemWeightsReadExactly) {
    const auto items = LoadItems(kItems);
    EXPECT_EQ(items.size(), 4u);
    EXPECT_EQ(items.at("Apple"), 0.25f);
    EXPECT_EQ(items.at("Book"), 1.5f);
    EXPECT_EQ(items.at("Cup"), 2.0f);
}

// A level's number is its place among the loaded rows, counted from 0, not its line in the file.
TEST(LevelTablesTest, LevelRowsBecomeLevelsInOrder) {
    const auto levels = LoadLevels(
        kLevelHeader + "\n" + LevelLine("Normal", "60", "5", "", {"Apple", "Pear", "Book"}) +
        "\n;a comment line\n" + LevelLine("Challenge", "45.5", "8", "Cup", {"Book", "Apple"}));
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].Level, 0);
    EXPECT_EQ(levels[0].GameMode, GameMode::Normal);
    EXPECT_EQ(levels[0].Time, 60.0f);
    EXPECT_EQ(levels[0].Move, 5);
    EXPECT_EQ(levels[0].SpecialItem, "");
    EXPECT_EQ(levels[0].Items, (std::vector<std::string>{"Apple", "Pear", "Book"}));

    EXPECT_EQ(levels[1].Level, 1);  // the skipped line takes no level number
    EXPECT_EQ(levels[1].GameMode, GameMode::Challenge);
    EXPECT_EQ(levels[1].Time, 45.5f);
    EXPECT_EQ(levels[1].SpecialItem, "Cup");
    EXPECT_EQ(levels[1].Items, (std::vector<std::string>{"Book", "Apple"}));
}

// Gaps between items close up, so the position in Items says nothing about the column an item came
// from.
TEST(LevelTablesTest, EmptyItemCellsAreLeftOutWherever) {
    // Item_2, Item_7 and Item_12 filled; Item_12 is the last cell of the line.
    const auto levels = LoadLevels(kLevelHeader + "\nNormal;60;5;;;Apple;;;;;Pear;;;;;Book");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].Items, (std::vector<std::string>{"Apple", "Pear", "Book"}));
}

TEST(LevelTablesTest, GameModeIgnoresCase) {
    const auto levels = LoadLevels(kLevelHeader + "\n" + LevelLine("normal", "1", "1", "", {"Apple", "Pear"}) +
                                   "\n" + LevelLine("CHALLENGE", "1", "1", "Cup", {"Book", "Pear"}));
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].GameMode, GameMode::Normal);
    EXPECT_EQ(levels[1].GameMode, GameMode::Challenge);
}

// The last cell of each line is empty here. A CR left on it would turn it into a thirteenth value
// to look up as an item name, and the load would fail.
TEST(LevelTablesTest, CrlfFileGivesTheSameRecords) {
    const std::string lf = kLevelHeader + "\n" + LevelLine("Normal", "60", "5", "", {"Apple", "Cup"}) +
                           "\n" + LevelLine("Challenge", "30", "2", "Cup", {"Book", "Pear"}) + "\n";
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

    const auto a = LoadLevels(lf);
    const auto b = LoadLevels(crlf);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(b[i].Level, a[i].Level);
        EXPECT_EQ(b[i].GameMode, a[i].GameMode);
        EXPECT_EQ(b[i].Time, a[i].Time);
        EXPECT_EQ(b[i].Move, a[i].Move);
        EXPECT_EQ(b[i].SpecialItem, a[i].SpecialItem);
        EXPECT_EQ(b[i].Items, a[i].Items);
    }
}

// Both containers start out filled, so the test shows that a missing table clears them instead of
// leaving old content. Each load logs one warning.
TEST(LevelTablesTest, MissingTablesAreEmptyWithAWarning) {
    test::ScopedLogCapture log;
    std::unordered_map<std::string, float> items{{"Old", 1.0f}};
    LevelTables::LoadItemData(nullptr, items);
    EXPECT_TRUE(items.empty());

    std::vector<LevelData> levels{LevelData(0, "Normal", "1", "", "1")};
    LevelTables::LoadLevelData(nullptr, levels, items);
    EXPECT_TRUE(levels.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(LevelTablesTest, ErrorMessagePointsAtFileLineAndColumn) {
    try {
        LoadLevels(kLevelHeader + "\n" + LevelLine("Chalenge", "1", "1", "Cup", {}));
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(),
                     "assets/Data/LevelData.csv:2:1: unknown game mode \"Chalenge\" in column "
                     "GameMode; expected one of Normal, Challenge");
    }
    // A column or line of 0 means that the error has no such place, and that part is left out of
    // the message.
    EXPECT_STREQ(ContentError("a.csv", 1, 0, "no column X").what(), "a.csv:1: no column X");
    EXPECT_STREQ(ContentError("a.csv", 0, 0, "empty").what(), "a.csv: empty");
}

// One broken table and the place where its error must point. A column of 0 stands for a whole
// line, as with a name missing from the header.
struct BadCase {
    const char* name;
    std::string items;   // item table text
    std::string levels;  // level table text; empty to load the item table only
    const char* file;
    int line;
    int column;
    const char* says;  // part of the message
};

std::string Levels(const std::string& line) {
    return kLevelHeader + "\n" + line + "\n";
}

// Each case breaks one thing, and the expected place shows which check must catch it. A missing
// cell is reported at the column it should have had: "Normal;1;1;;Apple;Pear" has six cells, so
// Item_3 is missed at column 7.
TEST(LevelTablesTest, BrokenContentIsAContentErrorAtTheCell) {
    // Cuts the header at its last ';', which removes Item_12 and nothing else.
    const std::string header12 = kLevelHeader.substr(0, kLevelHeader.rfind(';'));
    const BadCase cases[] = {
        {"item header lacks Weight", "Name;Mass\nApple;1", "", kItemFile, 1, 0, "Weight"},
        {"item header lacks Name", "Weight\n1", "", kItemFile, 1, 0, "Name"},
        {"comma decimal", "Name;Weight\nApple;0,25", "", kItemFile, 2, 2, "\"0,25\""},
        {"three decimals", "Name;Weight\nApple;0.125", "", kItemFile, 2, 2, "two decimals"},
        {"exponent hides decimals", "Name;Weight\nApple;1e-3", "", kItemFile, 2, 2, "two decimals"},
        {"negative weight", "Name;Weight\nApple;-1", "", kItemFile, 2, 2, "negative"},
        {"infinite weight", "Name;Weight\nApple;inf", "", kItemFile, 2, 2, "not a number"},
        {"weight beyond a float", "Name;Weight\nApple;1e308", "", kItemFile, 2, 2, "out of range"},
        {"largest float", "Name;Weight\nApple;340282346638528859811704183484516925440", "",
         kItemFile, 2, 2, "out of range"},
        {"weight the plates cannot add", "Name;Weight\nPear;1;\nApple;100000000000000000000", "",
         kItemFile, 3, 2, "out of range"},
        {"time beyond a float", kItems, Levels(LevelLine("Normal", "1e39", "1", "", {})),
         kLevelFile, 2, 2, "out of range"},
        {"turn beyond an int", kItems, Levels(LevelLine("Normal", "1", "99999999999", "", {})),
         kLevelFile, 2, 3, "out of range"},
        {"empty weight", "Name;Weight\nApple;", "", kItemFile, 2, 2, "no weight"},
        {"no weight cell", "Name;Weight\nApple", "", kItemFile, 2, 2, "Weight"},
        {"empty name", "Weight;Name\n1;", "", kItemFile, 2, 2, "no name"},
        {"duplicate name", "Name;Weight\nApple;1\n\nPear;1\nApple;2", "", kItemFile, 5, 1,
         "line 2"},
        {"bad mode", kItems, Levels(LevelLine("Chalenge", "1", "1", "", {})), kLevelFile, 2, 1,
         "\"Chalenge\""},
        {"mode out of range", kItems, Levels(LevelLine("2", "1", "1", "", {})), kLevelFile, 2, 1,
         "game mode"},
        {"comma time", kItems, Levels(LevelLine("Normal", "1,5", "1", "", {})), kLevelFile, 2, 2,
         "\"1,5\""},
        {"empty time", kItems, Levels(LevelLine("Normal", "", "1", "", {})), kLevelFile, 2, 2,
         "Time"},
        {"fractional turn", kItems, Levels(LevelLine("Normal", "1", "2.5", "", {})), kLevelFile, 2,
         3, "\"2.5\""},
        {"unknown item", kItems,
         Levels(LevelLine("Normal", "1", "1", "", {"Apple", "Pear", "Pea"})), kLevelFile, 2, 7,
         "\"Pea\""},
        {"unknown special item", kItems, Levels(LevelLine("Challenge", "1", "1", "Cupp", {})),
         kLevelFile, 2, 4, "\"Cupp\""},
        {"item case matters", kItems, Levels(LevelLine("Normal", "1", "1", "", {"apple"})),
         kLevelFile, 2, 5, "\"apple\""},
        {"challenge without special item", kItems,
         Levels(LevelLine("Challenge", "1", "1", "", {"Apple"})), kLevelFile, 2, 4, "Challenge"},
        {"header lacks Item_12", kItems, header12 + "\n" + "Normal;1;1", kLevelFile, 1, 0,
         "Item_12"},
        {"short row", kItems, Levels("Normal;1;1;;Apple;Pear"), kLevelFile, 2, 7, "Item_3"},
        {"no items", kItems, Levels(LevelLine("Normal", "1", "1", "", {})), kLevelFile, 2, 5,
         "has 0 items"},
        {"one item", kItems,
         Levels(LevelLine("Normal", "1", "1", "", {"Apple", "Pear"})) +
             LevelLine("Challenge", "1", "1", "Cup", {"Book"}),
         kLevelFile, 3, 6, "has 1 item;"},
        {"line after CRLF and blank lines", kItems,
         kLevelHeader + "\r\n" + LevelLine("Normal", "1", "1", "", {"Apple", "Pear"}) + "\r\n\r\n" +
             LevelLine("Normal", "x", "1", "", {}),
         kLevelFile, 4, 2, "\"x\""},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both containers begin with an entry that no table here supplies, so a partial load can
        // be told from an untouched container.
        std::unordered_map<std::string, float> items{{"Old", 1.0f}};
        std::vector<LevelData> levels{LevelData(7, "Normal", "1", "", "1")};
        try {
            const TextAsset itemAsset{"Data/ItemData", kItemFile, c.items};
            LevelTables::LoadItemData(&itemAsset, items);
            const TextAsset levelAsset{"Data/LevelData", kLevelFile, c.levels};
            // An empty level text means that the item table is the broken one, and its load has
            // already thrown before this point.
            if (!c.levels.empty()) LevelTables::LoadLevelData(&levelAsset, levels, items);
            // Reports the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), c.file);
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.column(), c.column);
            EXPECT_NE(e.message().find(c.says), std::string::npos) << e.message();
        }
        // A failed load leaves what it would have replaced untouched.
        if (c.levels.empty()) {
            // Checked for item cases only: in the level cases the item table loaded properly and
            // has replaced the old entry.
            EXPECT_TRUE(items.contains("Old"));
        }
        // Stops before the element access below if the vector is empty.
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].Level, 7);
    }
}

// A table saved with a UTF-8 byte-order mark reads as the same table.
TEST(LevelTablesTest, AByteOrderMarkIsAccepted) {
    // Without skipping the mark, its three bytes would become part of the first header name, and
    // the column Name would not be found.
    const auto items = LoadItems("\xEF\xBB\xBF" + kItems);
    EXPECT_EQ(items.size(), 4u);
    const auto levels =
        LoadLevels("\xEF\xBB\xBF" + kLevelHeader + "\n" + LevelLine("Normal", "1", "1", "", {"Apple", "Cup"}));
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].GameMode, GameMode::Normal);
}

// What the game scene knows (templates, slot layouts) is checked with the table, at the cell.
TEST(LevelTablesTest, SceneChecksPointAtTheCell) {
    const TextAsset asset{"Data/LevelData", kLevelFile,
                          Levels(LevelLine("Normal", "1", "1", "", {"Apple", "Pear"})) +
                              LevelLine("Challenge", "1", "1", "Cup", {"Book", "Apple", "Pear"})};
    std::vector<LevelData> levels;
    LevelTables::SceneChecks noCup;
    // Sets one of the two checks. The other is left unset and must not stop the load.
    noCup.hasTemplate = [](const std::string& name) { return name != "Cup"; };
    try {
        LevelTables::LoadLevelData(&asset, levels, LoadItems(kItems), noCup);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.column(), 4);
        EXPECT_NE(e.message().find("no template Item/Cup"), std::string::npos) << e.message();
    }
    LevelTables::SceneChecks upToTwo;
    upToTwo.hasLayout = [](int n) { return n <= 2; };
    try {
        LevelTables::LoadLevelData(&asset, levels, LoadItems(kItems), upToTwo);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.line(), 3);
        // Three items fill columns 5 to 7, so the error points at 8, the cell after the last one.
        EXPECT_EQ(e.column(), 8);
        EXPECT_NE(e.message().find("no layout"), std::string::npos) << e.message();
    }
    EXPECT_TRUE(levels.empty());
}

// A table far beyond what the game holds is refused at once, before any row is built.
TEST(LevelTablesTest, AnOversizedTableIsRefusedWithItsSize) {
    std::string text = kLevelHeader + "\n";
    const std::string line = LevelLine("Normal", "1", "1", "", {"Apple", "Pear"}) + "\n";
    // Together with the header this makes MaxLines + 1 lines, one more than allowed.
    for (int i = 0; i < LevelTables::MaxLines; ++i) text += line;
    const TextAsset asset{"Data/LevelData", kLevelFile, text};
    std::vector<LevelData> levels;
    try {
        LevelTables::LoadLevelData(&asset, levels, LoadItems(kItems));
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(e.message().find("more than " + std::to_string(LevelTables::MaxLines) + " lines"),
                  std::string::npos)
            << e.message();
    }
    // One line fewer (the header and MaxLines - 1 levels) still loads.
    text.resize(text.size() - line.size());
    const TextAsset fits{"Data/LevelData", kLevelFile, text};
    LevelTables::LoadLevelData(&fits, levels, LoadItems(kItems));
    EXPECT_EQ(levels.size(), static_cast<size_t>(LevelTables::MaxLines - 1));
}

}  // namespace
}  // namespace eq
