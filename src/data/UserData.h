// UserData — the player's profile: level progress, currencies, flags, and the per-skin and
// per-day records of the meta-game.
//
// One profile exists in the running game and every component that needs it holds a reference to
// it. Fields are read from memory; every change writes through to the key-value store at once,
// field first. The skin, video, challenge and daily records live only in the store.
// Booleans are stored as 1 and 0 and read as true only when exactly 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyValueStore.h"

namespace eq {

class UserData {
public:
    // ---- Keys ----
    static constexpr const char* Key_MaxLevel = "MaxLevel";
    static constexpr const char* Key_Magnifier = "Magnifier";
    static constexpr const char* Key_Cash = "Cash";
    static constexpr const char* Key_Star = "Star";
    static constexpr const char* Key_SoundIsOn = "SoundIsOn";
    // The vibration switch: a preference of this device, so a save code leaves it out.
    static constexpr const char* Key_HapticsOn = "HapticsOn";
    static constexpr const char* Key_ProgressGift = "Gift";
    static constexpr const char* Key_Tutorial_1 = "Tutorial_1";
    static constexpr const char* Key_Tutorial_2 = "Tutorial_2";
    static constexpr const char* Key_Ads_Scale_ = "AdsScale_";
    static constexpr const char* Key_Ads_Root_ = "AdsRoot_";
    static constexpr const char* Key_ChallengeDone_ = "Challen_";
    static constexpr const char* Key_ShopScale_ = "ItemScale_";
    static constexpr const char* Key_ShopRoot_ = "ItemRoot_";
    static constexpr const char* Key_OnlyChance = "OnlyChance";
    static constexpr const char* Key_DailyCount = "DailyCount";
    static constexpr const char* Key_DailyItem = "DailyItem_";
    static constexpr const char* Key_Day = "Day";
    static constexpr const char* Key_RatedUs = "RatedUs";
    // A won level whose reward the player has not yet taken (LevelOutcome): its index, the
    // reward shown and 1 while its gift is on offer. Absent: nothing waits.
    static constexpr const char* Key_ResultLevel = "ResultLevel";
    static constexpr const char* Key_ResultCash = "ResultCash";
    static constexpr const char* Key_ResultGift = "ResultGift";
    // 1 while an offer the menu opened has not been answered: the daily gift not yet claimed,
    // the one-time offer neither taken nor declined. Absent: none.
    static constexpr const char* Key_DailyDue = "DailyDue";
    static constexpr const char* Key_OnlyChanceDue = "OnlyChanceDue";
    // The index of the level whose weights a magnifier revealed; absent: none.
    static constexpr const char* Key_MagnifierLevel = "MagnifierLevel";

    // Cash, stars and magnifiers stay within 0 and this ceiling, far enough below the largest int
    // that no payout can overflow it; adding stops at it.
    static constexpr int kAmountCeiling = 1'000'000'000;
    // The gift bar's full value, in percent, and what a victory adds to it.
    static constexpr int kGiftFull = 100;
    static constexpr int kGiftStep = 20;

    explicit UserData(KeyValueStore& store) : store_(&store) {}

    // ---- Fields (meaningless until OnInitData) ----
    int PlayingLevel = 0;  // index of the level in play; never stored, resumes at maxLevel
    int progressGift = 0;
    int maxLevel = 0;
    int magnifier = 0;
    bool soundIsOn = false;
    bool hapticsIsOn = false;
    bool tutorialed_1 = false;
    bool tutorialed_2 = false;
    int star = 0;
    int dailyCount = 0;
    int day = 0;
    bool ratedUs = false;

    // ---- Loading and reset ----
    // Reads every stored field (absent keys give the first-start values), then PlayingLevel :=
    // maxLevel. A stored value the game cannot use (a negative amount, a level outside the
    // table, a flag that is neither 0 nor 1) is repaired to the nearest sound value, written
    // back and logged once.
    void OnInitData();
    // The number of levels in the table, once it is read: MaxLevel stays within 0 and it (the
    // count itself means every level is won), now and at every later load, and challenge
    // records are 0 or 1.
    void SetLevelCount(int levelCount);
    // Checks one skin family against the catalogue: states within Lock..Selected, exactly one
    // equipped (the first one stored, else the first owned, else skin 0), video counts within 0
    // and what each skin needs (videosNeeded, one entry per skin), and nothing stored for skins
    // beyond the catalogue. stateKey is "ItemScale_" or "ItemRoot_", adsKey the matching
    // "AdsScale_" or "AdsRoot_".
    void CheckSkins(std::string_view stateKey, std::string_view adsKey,
                    const std::vector<int>& videosNeeded);
    // Erases every key of the store, all families, then OnInitData.
    void OnResetData();

    // ---- Level progress ----
    int MaxLevel() const { return maxLevel; }
    // At the frontier only: maxLevel + 1, PlayingLevel follows, "MaxLevel" written. A replay of
    // an older level changes nothing.
    void NextLevel();
    // PlayingLevel := maxLevel (memory only).
    void BackCurrentLevel() { PlayingLevel = maxLevel; }

    // ---- Currencies (spending does not check: callers ask IsEnough first) ----
    int Cash() const { return cash; }
    void AddCash(int amount);
    void SpentCash(int amount);
    bool IsEnoughCash(int amount) const { return cash >= amount; }
    void AddStar(int amount);
    void SpentStar(int amount);
    bool IsEnoughStar(int amount) const { return star >= amount; }
    int Magnifier() const { return magnifier; }
    void AddMagnifier(int amount = 1);
    void SpentManifier();

    // ---- Flags ----
    void SetSound(bool on);
    void SetHaptics(bool on);
    void SetRateUs(bool rateUs);
    void SetProgressGift(int progress);
    // Writes 1 under key; the caller sets the matching field.
    void SetTutorialComplete(std::string_view key);

    // ---- Daily gift ----
    // The index of the next day slot to claim.
    int DailyCount() const { return dailyCount; }
    void SetDailyCount(int count);
    int GetDailyID(int id) const;
    void SetDailyID(int id, int itemID);
    // True once per day of the month (only the day number is compared); remembers the day.
    bool IsNewDay();

    // ---- Offers and challenges ----
    // True unless the one-time offer was already granted at this PlayingLevel; remembers it.
    bool OpenOnlyChance();
    void SetChallengeDone(int level);
    bool GetChallengeDone(int level) const;

    // ---- A won level's reward not yet taken (read from the store on demand) ----
    // The level's index, or -1 when nothing waits.
    int ResultLevel() const;
    int ResultCash() const;
    bool ResultGift() const;
    // Records what waits; the level last, so a record is whole once it names a level.
    void SetResult(int level, int cash, bool gift);
    void SetResultGift(bool gift);
    // The level first, so a record half erased names none.
    void ClearResult();

    // ---- Offers shown and not yet answered (key is "DailyDue" or "OnlyChanceDue") ----
    bool IsOffered(std::string_view key) const;
    void SetOffered(std::string_view key, bool offered);
    // The level whose weights a magnifier revealed (-1: none); it shows them again if the game
    // comes back on that level.
    int MagnifierLevel() const;
    void SetMagnifierLevel(int level);

    // ---- Skin records (data is "ItemScale_", "ItemRoot_", "AdsScale_" or "AdsRoot_") ----
    int GetItemState(std::string_view data, int ID) const;
    void SetItemData(std::string_view data, int ID, int state);
    // Writes newState under the first ID from 0 to 99 whose state equals state.
    void ClearItemState(std::string_view data, int state, int newState);
    int GetAdsItem(std::string_view data, int itemID) const;
    void SetAdsItem(std::string_view data, int itemID, int adsAmount);

    KeyValueStore& store() const { return *store_; }

private:
    bool ReadBool(const char* key, bool absent);
    // The stored value under key (absent gives absent), repaired into lo..hi.
    int ReadInRange(std::string_view key, int absent, int lo, int hi);
    // Writes the repaired value and says so.
    void Repair(std::string_view key, int stored, int repaired);
    void WriteBool(const char* key, bool value);
    // prefix followed by index in plain decimal ("Challen_19").
    static std::string Key(std::string_view prefix, int index);

    KeyValueStore* store_;
    int cash = 0;
    int levelCount_ = -1;  // unknown until the level table is read
};

}  // namespace eq
