// GroundTint — keeps the ground in front of the background picture in that picture's foreground
// colour, so the ground and the landscape meet without a seam whatever theme is showing.
//
// It follows the picture the level flow shows (LevelManager's background sprite) and looks the
// colour up in the theme table when the picture changes.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace eq {

class GroundTint : public Component {
public:
    static constexpr const char* TypeName = "GroundTint";

    // ---- Set up with the scene ----
    const SpriteRenderer* picture = nullptr;  // the background picture
    MeshRenderer* ground = nullptr;

protected:
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
    std::string shown_;  // the picture the ground was last tinted for
};

}  // namespace eq
