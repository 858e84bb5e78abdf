// Backdrop — the scene's background: the tinted sky, the landscape picture and the cloud groups,
// and the themes it changes between. The background's set-up builds it showing theme 0; the main
// menu applies the theme of the level in play each time it opens (one theme for ten levels).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/BGData.h"
#include "platform/Engine.h"

namespace eq {

class Backdrop : public Singleton<Backdrop> {
public:
    static constexpr const char* TypeName = "Backdrop";

    // Every sprite of a group shows the group's picture of the theme.
    using CloudGroup = std::vector<SpriteRenderer*>;

    // ---- Set up with the scene ----
    SpriteRenderer* skySpr = nullptr;  // tinted with the theme's bgColor
    SpriteRenderer* bgSpr = nullptr;   // the landscape, moved to the theme's bgPoint
    std::array<CloudGroup, BGData::kCloudGroups> clouds;
    std::vector<BGData> bgDatas;  // the themes, theme 0 first
    // The theme last applied. The scene is built showing theme 0, so none is applied at start.
    int bgIndex = 0;

    // Applies background theme index (an index beyond the last theme keeps the last one); the
    // theme already shown is not applied again.
    void ChangeBG(int index);
    static void SetCloud(const CloudGroup& sprites, const std::string& picture);
};

}  // namespace eq
