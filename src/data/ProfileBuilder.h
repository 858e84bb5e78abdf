// ProfileBuilder — writes a player's profile into a key-value store before the game reads it,
// one named value at a time, under the keys UserData reads:
//
//   ProfileBuilder(store).PastTutorials().Level(24).Cash(3000).Stars(25)
//       .Equip(ProfileBuilder::Scale, 0).Own(ProfileBuilder::Root, 3);
//
// Every call writes through at once and returns the builder. A skin is worn as the game wears
// it: Equip leaves the skin of that family worn before merely owned, so a built profile wears
// exactly one skin of each family that it equips. Used by the automated runs' starting profiles
// (StartingProfiles) and by the tests; nothing in the game itself builds a profile.
#pragma once

#include <string>
#include <string_view>

#include "core/Enums.h"
#include "platform/KeyValueStore.h"

namespace eq {

class ProfileBuilder {
public:
    // The two skin families: the balance ("ItemScale_") and the stand of the row ("ItemRoot_").
    enum Family { Scale, Root };

    explicit ProfileBuilder(KeyValueStore& store) : store_(&store) {}

    // ---- Progress ----
    // The furthest level reached (zero-based index); the game resumes on it.
    ProfileBuilder& Level(int maxLevel);
    // The first or the second tutorial (1 or 2) already shown.
    ProfileBuilder& TutorialShown(int which);
    // Both tutorials shown: a player who has played before.
    ProfileBuilder& PastTutorials();
    // The challenge of that level index won.
    ProfileBuilder& ChallengeDone(int level);

    // ---- Currencies ----
    ProfileBuilder& Cash(int amount);
    ProfileBuilder& Stars(int amount);
    ProfileBuilder& Magnifiers(int amount);
    // The gift bar, in percent (UserData::kGiftFull opens the gift).
    ProfileBuilder& GiftProgress(int percent);

    // ---- Days, offers and settings ----
    // The day of the month the game was last started on (a different one is a new day).
    ProfileBuilder& Day(int dayOfMonth);
    // The daily gift's next slot to claim, and the item a slot holds.
    ProfileBuilder& DailyCount(int count);
    ProfileBuilder& DailyItem(int slot, int itemID);
    // The one-time offer already granted at that level index.
    ProfileBuilder& OnlyChance(int level);
    ProfileBuilder& RatedUs(bool rated = true);
    ProfileBuilder& Sound(bool on);
    ProfileBuilder& Haptics(bool on);

    // ---- Skins ----
    // The skin's state as stored, written as it is (Equip keeps one worn; this does not).
    ProfileBuilder& Skin(Family family, int index, ItemState state);
    // The skin owned; one already worn stays worn.
    ProfileBuilder& Own(Family family, int index);
    // The first count skins of the family owned (the one worn stays worn).
    ProfileBuilder& OwnFirst(Family family, int count);
    // The skin worn; the one worn before is merely owned from then on.
    ProfileBuilder& Equip(Family family, int index);
    // Rewarded videos watched toward unlocking the skin.
    ProfileBuilder& VideosWatched(Family family, int index, int videos);

    KeyValueStore& store() const { return *store_; }

    // The store's key of one skin's state ("ItemScale_3") and of its videos ("AdsScale_3").
    static std::string SkinKey(Family family, int index);
    static std::string VideosKey(Family family, int index);

private:
    ProfileBuilder& Set(std::string_view key, int value);
    int State(Family family, int index) const;

    KeyValueStore* store_;
};

}  // namespace eq
