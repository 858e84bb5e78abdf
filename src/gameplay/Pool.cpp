#include "gameplay/Pool.h"

namespace eq {

namespace {

struct Registry {
    std::map<std::string, ItemPool> pools;
};

}  // namespace

std::map<std::string, ItemPool>& Pool::itemPools() {
    return World::Current().Statics<Registry>().pools;
}

std::unordered_map<std::string, float> Pool::Weights() {
    std::unordered_map<std::string, float> weights;
    for (const auto& [name, pool] : itemPools()) weights[name] = pool.weight;
    return weights;
}

Item* ItemPool::Spawn(const Vector3& position, const Quaternion& rotation) {
    Item* item = nullptr;
    while (!item && !items_Inactive.empty()) {
        item = items_Inactive.front().get();
        items_Inactive.pop_front();
    }
    if (!item) {
        item = World::Current().Instantiate(proto, position, rotation, nullptr);
        EQ_EXPECT(item, "an item template's root carries an Item");
        item->weight = weight;
    }
    items_Active.push_back(item);
    item->transform().SetPositionAndRotation(position, rotation);
    item->gameObject().SetActive(true);
    return item;
}

void ItemPool::Collect() {
    for (Item* item : items_Active) {
        item->transform().SetParent(nullptr, true);
        item->gameObject().SetActive(false);
        // Parked at the back while Spawn takes from the front, so the longest-parked item goes out
        // first.
        items_Inactive.emplace_back(item);
    }
    items_Active.clear();
}

void ItemPool::ShowWeights() {
    for (Item* item : items_Active) item->ShowWeight();
}

void Pool::InitPool(const std::vector<const Prefab*>& items,
                    std::unordered_map<std::string, float>& weight) {
    auto& pools = itemPools();
    for (const Prefab* proto : items) {
        const std::string& name = proto->name();
        const std::string file = "Item/" + name;
        // Tested before the weight lookup: the first template of this name has already erased its
        // row, so a second would otherwise be reported as lacking one.
        if (pools.count(name)) throw ContentError(file, 0, 0, "two item templates named " + name);
        auto it = weight.find(name);
        if (it == weight.end())
            throw ContentError(file, 0, 0,
                               "item template " + name + " has no row in the item table");
        pools.emplace(name, ItemPool(TemplateRef<Item>(proto), it->second));
        weight.erase(it);
    }
}

Item* Pool::Spawn(const std::string& name, const Vector3& position, const Quaternion& rotation) {
    auto& pools = itemPools();
    auto it = pools.find(name);
    if (it == pools.end()) throw ContentError("Item/" + name, 0, 0, "no item pool for " + name);
    return it->second.Spawn(position, rotation);
}

void Pool::CollectAll() {
    for (auto& [name, pool] : itemPools()) pool.Collect();
}

void Pool::ShowWeight() {
    for (auto& [name, pool] : itemPools()) pool.ShowWeights();
}

int Pool::Count() {
    return static_cast<int>(itemPools().size());
}

}  // namespace eq
