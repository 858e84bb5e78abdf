// RootData — one root skin: the stand under every inventory slot, its icon and its price.
#pragma once

#include <string>

#include "data/ItemData.h"
#include "platform/Prefab.h"

namespace eq {

class RootData : public ItemData {
public:
    const Prefab* rootGO = nullptr;  // the stand placed under every slot
    std::string avata;               // the icon's picture name
    int cost = 0;
    int ads = 0;
};

}  // namespace eq
