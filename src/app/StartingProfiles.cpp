#include "app/StartingProfiles.h"

#include <algorithm>

#include "data/ProfileBuilder.h"
#include "platform/TextAsset.h"
#include "scenes/content/SkinModels.h"
#include "services/GameManager.h"

namespace eq {

namespace {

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
        error = "unknown profile \"" + std::string(name) + "\" (fresh, midgame, allskins, newday, "
                "challenge or pastlast)";
        return false;
    }
    if (world.FindObjectOfType<GameManager>()) {
        error = "a profile is set before the game scene starts";
        return false;
    }
    const int today = world.calendar().Today().day;
    const int yesterday = today == 1 ? 28 : today - 1;
    if (name == "fresh") return true;
    // Past both tutorials, wearing the first skin of each kind, seen today.
    ProfileBuilder profile(world.store());
    profile.PastTutorials()
        .Equip(ProfileBuilder::Scale, 0)
        .Equip(ProfileBuilder::Root, 0)
        .Day(today)
        .DailyCount(2);
    if (name == "midgame") {
        profile.Level(24).Cash(3000).Stars(25).GiftProgress(60);
    } else if (name == "allskins") {
        profile.Level(40)
            .Cash(20000)
            .Stars(30)
            .OwnFirst(ProfileBuilder::Scale, static_cast<int>(content::ScaleSkins().size()))
            .OwnFirst(ProfileBuilder::Root, static_cast<int>(content::RootSkins().size()));
    } else if (name == "newday") {
        profile.Level(19).Cash(500).Stars(5).Day(yesterday).DailyCount(3);
    } else if (name == "challenge") {
        profile.Level(9).Cash(800).Stars(12);
    } else if (name == "pastlast") {
        profile.Level(TableLevels(world)).Cash(1500).Stars(8);
    }
    return true;
}

}  // namespace eq
