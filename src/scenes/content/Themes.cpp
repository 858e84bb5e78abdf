// Themes — the table of backgrounds and the picture names they use.
//
// A theme picks a landscape and one of the cloud sets ("Puffy", "Dust", "Star"...); each set has
// four pictures, "Cloud/<Set>_1" to "_4", one per cloud group.
#include "scenes/content/Themes.h"

#include <algorithm>

#include "scenes/content/SkinModels.h"

namespace eq::content {

namespace {

// Builds one row of the table. The inner braces fill the BGData base in the order its fields are
// declared, and ground follows as ThemeInfo's own member, so the two orders must stay in step.
// "Hills" with "Puffy" gives "BG/Hills" and "Cloud/Puffy_1" to "Cloud/Puffy_4".
ThemeInfo Theme(int r, int g, int b, Vector3 point, const char* landscape, const char* clouds,
                Color ground) {
    const std::string set = std::string("Cloud/") + clouds + "_";
    return {{Color::Bytes(r, g, b),
             point,
             std::string("BG/") + landscape,
             {set + "1", set + "2", set + "3", set + "4"}},
            ground};
}

}  // namespace

const std::vector<ThemeInfo>& Themes() {
    // Row order is level order: Moon, at index 17, starts at level 170, and a row inserted higher
    // up moves each later theme on by ten levels. The table is built on the first call and never
    // changes, so pointers into it stay good.
    static const std::vector<ThemeInfo> themes = {
        Theme(135, 206, 250, {0, 9.0f, 20.0f}, "Hills", "Puffy", Color::Bytes(120, 196, 85)),
        Theme(150, 215, 255, {0, 9.2f, 20.0f}, "Meadow", "Puffy", Color::Bytes(146, 203, 106)),
        Theme(160, 222, 205, {0, 8.8f, 20.5f}, "Forest", "Puffy", Color::Bytes(95, 161, 86)),
        Theme(100, 200, 255, {0, 8.6f, 19.5f}, "Beach", "Wispy", Color::Bytes(244, 215, 151)),
        Theme(250, 212, 140, {0, 9.0f, 21.0f}, "Desert", "Dust", Color::Bytes(245, 208, 140)),
        Theme(250, 150, 100, {0, 9.4f, 20.0f}, "Canyon", "Sunset", Color::Bytes(171, 77, 54)),
        Theme(255, 190, 110, {0, 8.9f, 20.5f}, "Savanna", "Sunset", Color::Bytes(201, 146, 63)),
        Theme(170, 200, 240, {0, 9.6f, 21.0f}, "Mountains", "Wispy", Color::Bytes(134, 190, 106)),
        Theme(210, 230, 250, {0, 9.0f, 20.0f}, "Snow", "Snow", Color::Bytes(227, 236, 249)),
        Theme(180, 225, 245, {0, 9.3f, 20.5f}, "Glacier", "Snow", Color::Bytes(227, 243, 252)),
        Theme(200, 150, 210, {0, 8.7f, 19.5f}, "Lake", "Sunset", Color::Bytes(91, 71, 114)),
        Theme(30, 40, 90, {0, 9.2f, 20.0f}, "City", "Star", Color::Bytes(40, 41, 70)),
        Theme(120, 60, 60, {0, 9.5f, 21.0f}, "Volcano", "Smoke", Color::Bytes(56, 32, 40)),
        Theme(140, 210, 170, {0, 8.8f, 20.0f}, "Jungle", "Puffy", Color::Bytes(44, 118, 69)),
        Theme(250, 200, 150, {0, 9.0f, 20.5f}, "Autumn", "Leaf", Color::Bytes(204, 135, 67)),
        Theme(255, 210, 230, {0, 9.1f, 20.0f}, "Sakura", "Petal", Color::Bytes(146, 196, 128)),
        Theme(20, 40, 70, {0, 9.4f, 20.5f}, "Aurora", "Star", Color::Bytes(114, 139, 175)),
        Theme(15, 10, 40, {0, 9.0f, 21.0f}, "Moon", "Star", Color::Bytes(169, 166, 177)),
    };
    return themes;
}

// Matches the full name, prefix included: "BG/Hills" finds the first row, "Hills" finds nothing.
// The pointer leads into the static table, so the caller must not free it.
const ThemeInfo* ThemeOfPicture(const std::string& bgSpr) {
    for (const ThemeInfo& t : Themes())
        if (t.bgSpr == bgSpr) return &t;
    return nullptr;
}

const std::vector<std::string>& PictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        auto add = [&out](const std::string& name) {
            // Four themes share the "Puffy" set, yet its names go in once, right after "BG/Hills".
            // The linear search keeps first-use order, which a sorted set would lose.
            if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
        };
        for (const ThemeInfo& t : Themes()) {
            add(t.bgSpr);
            for (const std::string& cloud : t.cloudSprs) add(cloud);
        }
        // Skin icons follow all the theme pictures. The list is built once, so a skin added after
        // the first call would not appear.
        for (const SkinInfo& s : ScaleSkins()) add(s.avatar);
        for (const SkinInfo& s : RootSkins()) add(s.avatar);
        return out;
    }();
    return names;
}

}  // namespace eq::content
