/*
 * Writes a chosen starting point into the World's key-value store, where the game will read it as
 * an ordinary saved profile. Apply first refuses unknown names and a scene that is already
 * running, then writes the values shared by the returning players, and last those of the one
 * profile, which may replace shared ones. MaxLevel holds the last level played, so 24 puts the
 * player at level 25.
 */
#include "app/StartingProfiles.h"

#include <algorithm>

#include "data/UserData.h"
#include "platform/TextAsset.h"
#include "scenes/content/SkinModels.h"
#include "services/GameManager.h"

namespace eq {

namespace {

// A profile key of one skin ("ItemScale_3").
std::string IndexedKey(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

// The levels the shipped table holds (its lines after the header).
int TableLevels(World& world) {
    // Counts the lines that are not blank, leaving out the first of them as the header: a header,
    // two levels and an empty last line give 2. A missing table gives 0.
    const TextAsset* table = world.resources().LoadText("Data/LevelData");
    if (!table) return 0;
    int lines = 0;
    bool header = true;
    size_t start = 0;
    const std::string& text = table->text;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // A search that finds nothing returns npos, which is also >= end, so blank lines at the
        // end of the text are recognised too.
        const bool blank = text.find_first_not_of(" \t\r", start) >= end;
        if (!blank) {
            if (header)
                header = false;
            else
                ++lines;
        }
        start = end + 1;
    }
    return lines;
}

// Past the first tutorial, wearing the first skin of each kind.
void Returning(KeyValueStore& store) {
    store.SetInt(UserData::Key_Tutorial_1, 1);
    store.SetInt(UserData::Key_Tutorial_2, 1);
    // The value 2 marks a skin as worn and 1 as owned only; index 0 is the first skin of its kind.
    store.SetInt(IndexedKey(UserData::Key_ShopScale_, 0), 2);
    store.SetInt(IndexedKey(UserData::Key_ShopRoot_, 0), 2);
}

}  // namespace

const std::vector<std::string>& StartingProfiles::Names() {
    static const std::vector<std::string> names = {"fresh",   "midgame",   "allskins",
                                                   "newday",  "challenge", "pastlast"};
    return names;
}

bool StartingProfiles::Known(std::string_view name) {
    const auto& n = Names();
    return std::find(n.begin(), n.end(), name) != n.end();
}

bool StartingProfiles::Apply(World& world, std::string_view name, std::string& error) {
    if (!Known(name)) {
        // The names are spelled out here again, so a new profile must be added to this text as
        // well as to Names() and the branches below.
        error = "unknown profile \"" + std::string(name) + "\" (fresh, midgame, allskins, newday, "
                "challenge or pastlast)";
        return false;
    }
    // A GameManager in the scene is the sign that the stored values may already have been read,
    // after which writing them would come too late.
    if (world.FindObjectOfType<GameManager>()) {
        error = "a profile is set before the game scene starts";
        return false;
    }
    KeyValueStore& store = world.store();
    const int today = world.calendar().Today().day;
    // Only the day of the month is stored, so yesterday just has to differ from today. On the 1st
    // it becomes 28, a day that each month has.
    const int yesterday = today == 1 ? 28 : today - 1;
    // Writes nothing and erases nothing, so a first start relies on a store that is already empty.
    if (name == "fresh") return true;
    Returning(store);
    store.SetInt(UserData::Key_Day, today);
    store.SetInt(UserData::Key_DailyCount, 2);
    if (name == "midgame") {
        store.SetInt(UserData::Key_MaxLevel, 24);
        store.SetInt(UserData::Key_Cash, 3000);
        store.SetInt(UserData::Key_Star, 25);
        store.SetInt(UserData::Key_ProgressGift, 60);
    } else if (name == "allskins") {
        store.SetInt(UserData::Key_MaxLevel, 40);
        store.SetInt(UserData::Key_Cash, 20000);
        store.SetInt(UserData::Key_Star, 30);
        // Starts at 1 because skin 0 was set to worn by Returning, and writing 1 there would take
        // it off.
        for (size_t i = 1; i < content::ScaleSkins().size(); ++i)
            store.SetInt(IndexedKey(UserData::Key_ShopScale_, static_cast<int>(i)), 1);
        for (size_t i = 1; i < content::RootSkins().size(); ++i)
            store.SetInt(IndexedKey(UserData::Key_ShopRoot_, static_cast<int>(i)), 1);
    } else if (name == "newday") {
        store.SetInt(UserData::Key_MaxLevel, 19);
        store.SetInt(UserData::Key_Cash, 500);
        store.SetInt(UserData::Key_Star, 5);
        // Replaces the day written above, so these lines must stay after the shared ones.
        store.SetInt(UserData::Key_Day, yesterday);
        store.SetInt(UserData::Key_DailyCount, 3);
    } else if (name == "challenge") {
        store.SetInt(UserData::Key_MaxLevel, 9);
        store.SetInt(UserData::Key_Cash, 800);
        store.SetInt(UserData::Key_Star, 12);
    } else if (name == "pastlast") {
        store.SetInt(UserData::Key_MaxLevel, TableLevels(world));
        store.SetInt(UserData::Key_Cash, 1500);
        store.SetInt(UserData::Key_Star, 8);
    }
    return true;
}

}  // namespace eq
