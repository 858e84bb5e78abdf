/*
 * Checks how semicolon-separated text becomes rows of named cells. The first line gives the column
 * names, and each later line with a non-empty first cell gives a row that remembers its cells, its
 * line in the file and the position of each column. Those positions count from 1 and skipped lines
 * still count, so an error can point at the place an editor shows. The helpers wrap plain text in
 * an asset and reduce rows to their cells for comparison.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "data/CSVReader.h"

namespace eq {
namespace {

// The asset lives only for this call. The returned rows hold their cells as strings of their own,
// so they stay valid after it.
std::vector<CSVRow> Read(std::string text) {
    const TextAsset asset{"Data/Test", "assets/Data/Test.csv", std::move(text)};
    return CSVReader::Read(&asset);
}

using Cells = std::unordered_map<std::string, std::string>;

// Drops line and column numbers, so that a comparison is about cell contents alone.
std::vector<Cells> CellsOf(const std::vector<CSVRow>& rows) {
    std::vector<Cells> cells;
    for (const CSVRow& row : rows) cells.push_back(row.cells);
    return cells;
}

TEST(CSVReaderTest, LineEndsOfAnyKindGiveTheSameRows) {
    const std::vector<Cells> expected{{{"A", "1"}, {"B", "2"}}, {{"A", "3"}, {"B", "4"}}};
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        const std::string e = end;
        EXPECT_EQ(CellsOf(Read("A;B" + e + "1;2" + e + "3;4")), expected);
        // A line end after the last row closes that row and does not open another.
        EXPECT_EQ(CellsOf(Read("A;B" + e + "1;2" + e + "3;4" + e)), expected);
    }
}

TEST(CSVReaderTest, RowsKnowTheirPhysicalLine) {
    const struct {
        const char* name;
        const char* text;
        std::vector<int> lines;
    } cases[] = {
        {"LF", "A\n1\n\n3\n", {2, 4}},      {"CRLF", "A\r\n1\r\n\r\n3\r\n", {2, 4}},
        {"lone CR", "A\r1\r\r3\r", {2, 4}}, {"LF then CR is two ends", "A\n\r2", {3}},
        {"CRLF then LF", "A\r\n\n3", {3}},  {"skipped lines still count", "A\n;x\n\n;\n5", {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> lines;
        for (const CSVRow& row : Read(c.text)) lines.push_back(row.line);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(CSVReaderTest, LineWithEmptyFirstCellIsSkippedWhateverFollows) {
    const auto rows = Read("A;B\n;ghost\n;;;\n1;2");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells, (Cells{{"A", "1"}, {"B", "2"}}));
}

// The line is split at each ';' before quotes are looked at, so a quoted separator still ends its
// cell. Any run of quotes is then removed from both ends of a cell.
TEST(CSVReaderTest, QuotesAreStrippedOnlyAtTheEnds) {
    const auto rows = Read(
        "A;B;C\n"
        "\"Apple\";\"0.25\";plain\n"
        "\"x;y\";z\n"                          // no quoting: the ';' still separates
        "say \"hi\" now;\"\"both\"\"; a b \n"  // inner quotes and spaces stay
        "\"\";\";x\"\n");                      // a first cell of quotes only is not empty
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].cells, (Cells{{"A", "Apple"}, {"B", "0.25"}, {"C", "plain"}}));
    EXPECT_EQ(rows[1].cells, (Cells{{"A", "x"}, {"B", "y"}, {"C", "z"}}));
    EXPECT_EQ(rows[2].cells, (Cells{{"A", "say \"hi\" now"}, {"B", "both"}, {"C", " a b "}}));
    // The cells are two quotes, one quote, and x with a quote. The test for an empty first cell
    // must therefore come before stripping, or this row would be skipped.
    EXPECT_EQ(rows[3].cells, (Cells{{"A", ""}, {"B", ""}, {"C", "x"}}));
}

TEST(CSVReaderTest, CellsPairWithHeaderByPosition) {
    const auto rows = Read("A;B;C\n1;2\n1;2;\n1;2;3;4;5");
    ASSERT_EQ(rows.size(), 3u);

    // A short line lacks the last columns altogether...
    EXPECT_EQ(rows[0].cells.size(), 2u);
    EXPECT_EQ(rows[0].Find("C"), nullptr);
    // Positions start at 1, which leaves 0 to mean that the row has no such cell.
    EXPECT_EQ(rows[0].Column("C"), 0);
    // ...while a trailing ';' gives an empty cell.
    ASSERT_NE(rows[1].Find("C"), nullptr);
    EXPECT_EQ(*rows[1].Find("C"), "");
    EXPECT_EQ(rows[1].Column("C"), 3);
    // Cells beyond the header are dropped.
    EXPECT_EQ(rows[2].cells, (Cells{{"A", "1"}, {"B", "2"}, {"C", "3"}}));
    EXPECT_EQ(rows[2].Column("B"), 2);
}

TEST(CSVReaderTest, HeaderNamesStandAsWrittenAndLaterDuplicateWins) {
    const auto rows = Read("A; B ;\"C\";A\n1;2;3;4");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells, (Cells{{"A", "4"}, {" B ", "2"}, {"\"C\"", "3"}}));
    // The later A overwrites the value, and its position has to follow: the 4 stands in the fourth
    // cell, not the first.
    EXPECT_EQ(rows[0].Column("A"), 4);

    const TextAsset asset{"Data/Test", "Test.csv", "A; B ;\"C\";A\r\n1"};
    // Unlike the cells of a row, the header list keeps both A entries in order. The CR of the line
    // end must not cling to the last name.
    EXPECT_EQ(CSVReader::ReadHeader(&asset), (std::vector<std::string>{"A", " B ", "\"C\"", "A"}));
}

// The first line is taken as the header whatever it holds, so "1;2" by itself gives no row.
TEST(CSVReaderTest, NoRowsWithoutASecondLineOrAsset) {
    for (const char* text : {"", "A;B", "A;B\n", "A;B\r\n", "1;2"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_TRUE(Read(text).empty());
    }
    EXPECT_TRUE(CSVReader::Read(nullptr).empty());
    EXPECT_TRUE(CSVReader::ReadHeader(nullptr).empty());
}

// Decimal points must read the same on each machine, so reading sets the global locale, even for a
// null asset. The change affects the whole process, hence the saving and restoring here.
TEST(CSVReaderTest, ReadingSwitchesToTheClassicLocale) {
    const std::locale saved;
    // setlocale returns a pointer to storage that later calls may overwrite, so the name is copied
    // into a string.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    try {
        // Starts from a locale other than the classic one, as the check below would otherwise pass
        // without any switch. An unknown name throws std::runtime_error.
        std::locale::global(std::locale("C.UTF-8"));
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no named locale besides C";
    }
    CSVReader::Read(nullptr);
    EXPECT_EQ(std::locale(), std::locale::classic());
    std::locale::global(saved);
    std::setlocale(LC_ALL, savedC.c_str());
}

}  // namespace
}  // namespace eq
