// UI_Level — one cell of the level strip: its colour tells a done, the current or a coming
// level, and every tenth level stands tall with a challenge marker.
#pragma once

#include <vector>

#include "platform/Engine.h"

namespace eq {

class UI_Level : public Component {
public:
    enum class LevelState { Done = -1, Current = 0, Next = 1 };
    enum class LevelProgress { High = 0, Low = 1 };

    static inline const Vector2 high{26, 100};  // a tenth level
    static inline const Vector2 low{26, 60};    // any other level

    // ---- Set up with the template ----
    RectTransform* bgRect = nullptr;     // the cell's background
    RectTransform* levelRect = nullptr;  // the inner mark
    Image* levelImg = nullptr;           // the inner mark's colour shows the state
    GameObject* challengeGO = nullptr;   // the challenge marker of a tenth level
    std::vector<Color> colors;           // Done, Current, Next

    // Shows level (1-based) as seen by a player whose current level is current (1-based).
    void SetLevel(int level, int current);

private:
    void Apply(LevelState state, LevelProgress progress);
};

}  // namespace eq
