/*
 * Builds the skin catalogue on the first call for a world and hands back the same object on later
 * calls, so callers may keep pointers into it.
 */
#include "scenes/CatalogueAsset.h"

#include <memory>
#include <string>

#include "platform/ContentError.h"
#include "scenes/ProfileAsset.h"
#include "scenes/content/SkinModels.h"

namespace eq {

namespace {

struct Holder {
    std::unique_ptr<Data> data;
};

// Stops the build with the missing path in the error, so no catalogue entry ever holds a null
// template.
const Prefab* Need(World& world, const std::string& path) {
    const Prefab* p = world.resources().LoadTemplate(path);
    if (!p) throw ContentError(path, 0, 0, "no skin template " + path);
    return p;
}

}  // namespace

Data& CatalogueAsset(World& world) {
    auto& holder = world.Statics<Holder>();
    if (holder.data) return *holder.data;
    auto data = std::make_unique<Data>();
    data->userData = &ProfileAsset(world);
    const auto& scales = content::ScaleSkins();
    // The index ties prices to models: entry 2 takes its parts from Skin/Scale_2/, so reordering
    // the list also moves the templates.
    for (size_t i = 0; i < scales.size(); ++i) {
        const std::string base = "Skin/Scale_" + std::to_string(i) + "/";
        ScaleData s;
        s.scaleGO = Need(world, base + "Beam");
        s.panGO = Need(world, base + "Pan");
        s.lineGO = Need(world, base + "Line");
        s.avatar = scales[i].avatar;
        s.cost = scales[i].cost;
        s.ads = scales[i].ads;
        data->scaleDatas.push_back(s);
    }
    const auto& roots = content::RootSkins();
    for (size_t i = 0; i < roots.size(); ++i) {
        RootData r;
        r.rootGO = Need(world, "Skin/Root_" + std::to_string(i));
        r.avata = roots[i].avatar;
        r.cost = roots[i].cost;
        r.ads = roots[i].ads;
        data->rootDatas.push_back(r);
    }
    // Stored only when complete; after a throw the holder is still empty and the next call starts
    // afresh.
    holder.data = std::move(data);
    return *holder.data;
}

}  // namespace eq
