// ScaleData — one scale skin: the models of the beam, the line and a pan, its icon and its price.
#pragma once

#include <string>

#include "data/ItemData.h"
#include "platform/Prefab.h"

namespace eq {

class ScaleData : public ItemData {
public:
    const Prefab* scaleGO = nullptr;  // the beam with its pivot, under the balance's pivot
    const Prefab* lineGO = nullptr;   // the line, instantiated once
    const Prefab* panGO = nullptr;    // one pan, instantiated twice (left and right)
    std::string avatar;               // the icon's picture name
    int cost = 0;                     // price in cash
    int ads = 0;                      // rewarded videos that unlock it instead
};

}  // namespace eq
