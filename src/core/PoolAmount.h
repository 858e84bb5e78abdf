// PoolAmount — one row of PoolControler's unit table: which template to preload, how many, where
// its units live, and whether the pool collects and clamps them. Rows are written with designated
// initializers, a flag left out is off: {.root = &labels, .proto = label, .amount = 12,
// .collect = true}.
#pragma once

#include "core/GameUnit.h"
#include "platform/Prefab.h"

namespace eq {

class Transform;

struct PoolAmount {
    Transform* root = nullptr;
    TemplateRef<GameUnit> proto;
    int amount = 0;
    bool collect = false;
    bool clamp = false;  // needs collect: the clamp counts the collected units
};

}  // namespace eq
