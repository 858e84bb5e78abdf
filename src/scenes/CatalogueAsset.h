// CatalogueAsset — the skin catalogue of the run (Data), shared by reference like the profile:
// the seven scale skins and seven root skins with their models, icons, prices and video counts.
#pragma once

#include "data/Data.h"
#include "platform/World.h"

namespace eq {

// Made on first use, after the skin templates are registered.
Data& CatalogueAsset(World& world);

}  // namespace eq
