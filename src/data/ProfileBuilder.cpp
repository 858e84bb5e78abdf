#include "data/ProfileBuilder.h"

#include <string>

#include "data/UserData.h"

namespace eq {

namespace {

// A family's skins are looked for under these indices, as UserData::ClearItemState does.
constexpr int kSkinIndices = 100;

std::string Indexed(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

}  // namespace

std::string ProfileBuilder::SkinKey(Family family, int index) {
    return Indexed(family == Scale ? UserData::Key_ShopScale_ : UserData::Key_ShopRoot_, index);
}

std::string ProfileBuilder::VideosKey(Family family, int index) {
    return Indexed(family == Scale ? UserData::Key_Ads_Scale_ : UserData::Key_Ads_Root_, index);
}

ProfileBuilder& ProfileBuilder::Set(std::string_view key, int value) {
    store_->SetInt(key, value);
    return *this;
}

int ProfileBuilder::State(Family family, int index) const {
    return store_->GetInt(SkinKey(family, index), static_cast<int>(ItemState::Lock));
}

ProfileBuilder& ProfileBuilder::Level(int maxLevel) {
    return Set(UserData::Key_MaxLevel, maxLevel);
}

ProfileBuilder& ProfileBuilder::TutorialShown(int which) {
    return Set(which == 1 ? UserData::Key_Tutorial_1 : UserData::Key_Tutorial_2, 1);
}

ProfileBuilder& ProfileBuilder::PastTutorials() {
    return TutorialShown(1).TutorialShown(2);
}

ProfileBuilder& ProfileBuilder::ChallengeDone(int level) {
    return Set(Indexed(UserData::Key_ChallengeDone_, level), 1);
}

ProfileBuilder& ProfileBuilder::Cash(int amount) {
    return Set(UserData::Key_Cash, amount);
}

ProfileBuilder& ProfileBuilder::Stars(int amount) {
    return Set(UserData::Key_Star, amount);
}

ProfileBuilder& ProfileBuilder::Magnifiers(int amount) {
    return Set(UserData::Key_Magnifier, amount);
}

ProfileBuilder& ProfileBuilder::GiftProgress(int percent) {
    return Set(UserData::Key_ProgressGift, percent);
}

ProfileBuilder& ProfileBuilder::Day(int dayOfMonth) {
    return Set(UserData::Key_Day, dayOfMonth);
}

ProfileBuilder& ProfileBuilder::DailyCount(int count) {
    return Set(UserData::Key_DailyCount, count);
}

ProfileBuilder& ProfileBuilder::DailyItem(int slot, int itemID) {
    return Set(Indexed(UserData::Key_DailyItem, slot), itemID);
}

ProfileBuilder& ProfileBuilder::OnlyChance(int level) {
    return Set(UserData::Key_OnlyChance, level);
}

ProfileBuilder& ProfileBuilder::RatedUs(bool rated) {
    return Set(UserData::Key_RatedUs, rated ? 1 : 0);
}

ProfileBuilder& ProfileBuilder::Sound(bool on) {
    return Set(UserData::Key_SoundIsOn, on ? 1 : 0);
}

ProfileBuilder& ProfileBuilder::Haptics(bool on) {
    return Set(UserData::Key_HapticsOn, on ? 1 : 0);
}

ProfileBuilder& ProfileBuilder::Skin(Family family, int index, ItemState state) {
    return Set(SkinKey(family, index), static_cast<int>(state));
}

ProfileBuilder& ProfileBuilder::Own(Family family, int index) {
    if (State(family, index) == static_cast<int>(ItemState::Selected)) return *this;
    return Skin(family, index, ItemState::Unlock);
}

ProfileBuilder& ProfileBuilder::OwnFirst(Family family, int count) {
    for (int i = 0; i < count; ++i) Own(family, i);
    return *this;
}

ProfileBuilder& ProfileBuilder::Equip(Family family, int index) {
    for (int i = 0; i < kSkinIndices; ++i)
        if (i != index && State(family, i) == static_cast<int>(ItemState::Selected))
            Skin(family, i, ItemState::Unlock);
    return Skin(family, index, ItemState::Selected);
}

ProfileBuilder& ProfileBuilder::VideosWatched(Family family, int index, int videos) {
    return Set(VideosKey(family, index), videos);
}

}  // namespace eq
