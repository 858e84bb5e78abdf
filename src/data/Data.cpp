/*
 * Looks skins up by their place in two lists, so an entry's index serves both as its offset in the
 * catalogue ID and as the suffix of its profile key; reordering a list changes the meaning of
 * both.
 */
#include "data/Data.h"

#include "core/Enums.h"

namespace eq {

namespace {

// The returned pointer points into the list and dangles once that vector reallocates.
template <class T>
const T* Equipped(const std::vector<T>& list, const UserData& user, const char* key) {
    for (size_t i = 0; i < list.size(); ++i)
        if (user.GetItemState(key, static_cast<int>(i)) == static_cast<int>(ItemState::Selected))
            return &list[i];
    return nullptr;
}

template <class T>
const T* At(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

const ScaleData* Data::GetCurrentScale() const {
    return Equipped(scaleDatas, *userData, UserData::Key_ShopScale_);
}
const RootData* Data::GetCurrentRoot() const {
    return Equipped(rootDatas, *userData, UserData::Key_ShopRoot_);
}
const ScaleData* Data::GetScaleData(int i) const {
    return At(scaleDatas, i);
}
const RootData* Data::GetRootData(int i) const {
    return At(rootDatas, i);
}

// Matches by address, not by content, so a copy of a record gives 0. The third root skin, index 2,
// gives 2002.
int Data::GetID(const ItemData* data) const {
    if (!data) return 0;
    for (size_t i = 0; i < scaleDatas.size(); ++i)
        if (&scaleDatas[i] == data) return 1000 + static_cast<int>(i);
    for (size_t i = 0; i < rootDatas.size(); ++i)
        if (&rootDatas[i] == data) return 2000 + static_cast<int>(i);
    return 0;
}

const ItemData* Data::GetData(int id) const {
    // Each kind owns a block of 1000 IDs: 1003 becomes scale index 3, which At then checks against
    // the list's size.
    if (id >= 1000 && id <= 1999) return At(scaleDatas, id - 1000);
    if (id >= 2000 && id <= 2999) return At(rootDatas, id - 2000);
    return nullptr;
}

// A null record fails both casts and so reaches the fallback.
std::string Data::PictureOf(const ItemData* record, const std::string& fallback) {
    if (const auto* scale = dynamic_cast<const ScaleData*>(record)) return scale->avatar;
    if (const auto* root = dynamic_cast<const RootData*>(record)) return root->avata;
    return fallback;
}

}  // namespace eq
