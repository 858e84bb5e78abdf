/*
 * Returns a reference to a profile held through the World's statics.
 */
#include "scenes/ProfileAsset.h"

#include <memory>

namespace eq {

namespace {
struct Holder {
    std::unique_ptr<UserData> profile;
};
}  // namespace

UserData& ProfileAsset(World& world) {
    auto& holder = world.Statics<Holder>();
    // The Statics call passes no store, so the holder starts empty and is filled here.
    if (!holder.profile) holder.profile = std::make_unique<UserData>(world.store());
    return *holder.profile;
}

}  // namespace eq
