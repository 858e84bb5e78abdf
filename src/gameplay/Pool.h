// Pool, ItemPool — the item pools: one pool per item kind, filled once at start-up, that hand out
// and take back item objects so no item is made or destroyed in play.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "gameplay/Item.h"

namespace eq {

class ItemPool {
public:
    ItemPool(TemplateRef<Item> proto, float weight) : proto(proto), weight(weight) {}

    TemplateRef<Item> proto;
    float weight;
    std::deque<Ref<Item>> items_Inactive;  // ready for reuse, oldest first
    std::vector<Item*> items_Active;       // handed out, in spawn order

    // An item, active, at position and rotation (a new copy when the queue is empty).
    Item* Spawn(const Vector3& position, const Quaternion& rotation);
    // Takes back every handed-out item: unparented (keeping its place), deactivated, queued.
    void Collect();
    void ShowWeights();
};

class Pool {
public:
    // Builds one pool per template, its weight taken from weight by the template's name, and
    // removes the used names from weight. A template without a weight, or two of one name,
    // is a content error.
    static void InitPool(const std::vector<const Prefab*>& items,
                         std::unordered_map<std::string, float>& weight);
    // Throws ContentError when the kind has no pool; nothing is spawned then.
    static Item* Spawn(const std::string& name, const Vector3& position,
                       const Quaternion& rotation);
    static void CollectAll();
    static void ShowWeight();
    static int Count();
    // The pools by kind name (ordered, so every walk over them is the same).
    static std::map<std::string, ItemPool>& itemPools();
    // Every kind's weight by its name, as the level solver takes them.
    static std::unordered_map<std::string, float> Weights();
};

}  // namespace eq
