// CanvasGroup — an alpha group: its alpha multiplies the alpha of everything drawn below it, and
// it can catch touches for its subtree.
#pragma once

#include "platform/Component.h"

namespace eq {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

}  // namespace eq
