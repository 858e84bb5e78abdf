// Data — the skin catalogue: scale skins and root skins in a fixed order that gives each its
// index. It answers which skin is equipped (from the profile) and converts between a record and
// its catalogue ID: 1000 + index for a scale skin, 2000 + index for a root skin, never 0.
#pragma once

#include <string>
#include <vector>

#include "data/RootData.h"
#include "data/ScaleData.h"
#include "data/UserData.h"

namespace eq {

class Data {
public:
    UserData* userData = nullptr;
    std::vector<ScaleData> scaleDatas;
    std::vector<RootData> rootDatas;

    // The first scale (root) skin whose stored state is equipped (2), or nullptr.
    const ScaleData* GetCurrentScale() const;
    const RootData* GetCurrentRoot() const;
    const ScaleData* GetScaleData(int i) const;
    const RootData* GetRootData(int i) const;
    // 1000 + index, 2000 + index, or 0 for no record (or one not in this catalogue).
    int GetID(const ItemData* data) const;
    // The record of a catalogue ID, or nullptr (0, -1 and IDs beyond the lists give none).
    const ItemData* GetData(int id) const;

    // A record's picture: the avatar of a scale skin, the avata of a root skin; fallback for
    // no record.
    static std::string PictureOf(const ItemData* record, const std::string& fallback = {});
};

}  // namespace eq
