#include "data/UserData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Enums.h"
#include "platform/Calendar.h"
#include "platform/Log.h"

namespace eq {

// Adds no separator: index 12 under prefix P gives P12, so any separator has to be part of the
// prefix.
std::string UserData::Key(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

namespace {

// a + b held within 0 and the ceiling, whatever the two are.
int AddWithin(int a, std::int64_t b) {
    // The 64-bit b makes the sum 64-bit too, so two large amounts meet the ceiling instead of
    // overflowing. Holding 30 and taking 50 gives -20, kept at 0.
    const std::int64_t sum = a + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, UserData::kAmountCeiling));
}

}  // namespace

void UserData::Repair(std::string_view key, int stored, int repaired) {
    Log::Warning("profile: " + std::string(key) + " = " + std::to_string(stored) +
                 " cannot be used; repaired to " + std::to_string(repaired));
    store_->SetInt(key, repaired);
}

// A damaged value reads as false even where absent is true: a stored 7 turns the sound off, while
// a missing key leaves it on.
bool UserData::ReadBool(const char* key, bool absent) {
    if (!store_->HasKey(key)) return absent;
    const int stored = store_->GetInt(key, 0);
    // Anything but 1 reads as false; storing it as 0 keeps the profile plain.
    if (stored != 0 && stored != 1) Repair(key, stored, 0);
    return stored == 1;
}

// A missing key returns absent without a warning or a write. Otherwise the value is clamped, so lo
// must not exceed hi: within 0 to 100, a stored 130 is returned and rewritten as 100.
int UserData::ReadInRange(std::string_view key, int absent, int lo, int hi) {
    if (!store_->HasKey(key)) return absent;
    const int stored = store_->GetInt(key, absent);
    const int repaired = std::clamp(stored, lo, hi);
    if (repaired != stored) Repair(key, stored, repaired);
    return repaired;
}

void UserData::WriteBool(const char* key, bool value) {
    store_->SetInt(key, value ? 1 : 0);
}

void UserData::OnInitData() {
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    progressGift = ReadInRange(Key_ProgressGift, 0, 0, kGiftFull);
    // The bar moves in whole victories; between two steps it could pass the full mark.
    if (const int steps = (progressGift + kGiftStep / 2) / kGiftStep * kGiftStep;
        steps != progressGift) {
        Repair(Key_ProgressGift, progressGift, steps);
        progressGift = steps;
    }
    maxLevel = ReadInRange(Key_MaxLevel, 0, 0, levelCount_ >= 0 ? levelCount_ : kMaxInt);
    cash = ReadInRange(Key_Cash, 0, 0, kAmountCeiling);
    magnifier = ReadInRange(Key_Magnifier, 1, 0, kAmountCeiling);
    soundIsOn = ReadBool(Key_SoundIsOn, true);
    hapticsIsOn = ReadBool(Key_HapticsOn, true);
    tutorialed_1 = ReadBool(Key_Tutorial_1, false);
    tutorialed_2 = ReadBool(Key_Tutorial_2, false);
    star = ReadInRange(Key_Star, 0, 0, kAmountCeiling);
    // The calendar wraps a count beyond its last day to the first; below 0 is no day at all.
    dailyCount = ReadInRange(Key_DailyCount, 0, 0, kMaxInt);
    day = store_->GetInt(Key_Day, -1);
    if (day != -1 && (day < 1 || day > 31)) {
        // Not a day of the month: as if no day had been seen, so the next ask is a new day.
        Repair(Key_Day, day, -1);
        day = -1;
    }
    ratedUs = ReadBool(Key_RatedUs, false);
    // Read when asked; checked here so that a flag the game stored is always 0 or 1.
    for (const char* flag : {Key_ResultGift, Key_DailyDue, Key_OnlyChanceDue}) ReadBool(flag, false);
    PlayingLevel = maxLevel;
}

void UserData::SetLevelCount(int levelCount) {
    levelCount_ = std::max(levelCount, 0);
    if (maxLevel < 0 || maxLevel > levelCount_) {
        const int repaired = std::clamp(maxLevel, 0, levelCount_);
        Repair(Key_MaxLevel, maxLevel, repaired);
        maxLevel = repaired;
    }
    // PlayingLevel has no key of its own, so it is clamped without a repair.
    PlayingLevel = std::clamp(PlayingLevel, 0, levelCount_);
    for (int level = 0; level < levelCount_; ++level) {
        const std::string key = Key(Key_ChallengeDone_, level);
        if (!store_->HasKey(key)) continue;
        if (const int stored = store_->GetInt(key, 0); stored != 0 && stored != 1)
            Repair(key, stored, 0);
    }
}

// The size of videosNeeded is the number of skins, and each entry caps that skin's video count.
// Afterwards exactly one skin is Selected, unless the list is empty.
void UserData::CheckSkins(std::string_view stateKey, std::string_view adsKey,
                          const std::vector<int>& videosNeeded) {
    const int count = static_cast<int>(videosNeeded.size());
    const int lock = static_cast<int>(ItemState::Lock);
    const int unlock = static_cast<int>(ItemState::Unlock);
    const int selected = static_cast<int>(ItemState::Selected);
    // Every state settled first, so each key is written (and said) at most once.
    std::vector<int> stored(static_cast<size_t>(count)), state(static_cast<size_t>(count));
    int equipped = -1, firstOwned = -1;
    for (int id = 0; id < count; ++id) {
        const size_t i = static_cast<size_t>(id);
        stored[i] = store_->GetInt(Key(stateKey, id), lock);
        // Needs Lock to be the lowest state and Selected the highest; a number above Selected then
        // counts as equipped.
        state[i] = std::clamp(stored[i], lock, selected);
        // Demoting before equipped is set lets the lowest index win: Selected, Lock, Selected
        // becomes Selected, Lock, Unlock.
        if (state[i] == selected && equipped >= 0) state[i] = unlock;  // a second one: owned
        if (state[i] == selected) equipped = id;
        if (state[i] == unlock && firstOwned < 0) firstOwned = id;
    }
    // With none selected, the first owned skin is equipped; with none owned either, as in an empty
    // profile, skin 0 is.
    if (equipped < 0 && count > 0) state[static_cast<size_t>(firstOwned >= 0 ? firstOwned : 0)] = selected;
    for (int id = 0; id < count; ++id) {
        const size_t i = static_cast<size_t>(id);
        if (state[i] != stored[i]) Repair(Key(stateKey, id), stored[i], state[i]);
        // Called for its repair; the value returned is not needed.
        ReadInRange(Key(adsKey, id), 0, 0, std::max(videosNeeded[i], 0));
    }
    // Records beyond the catalogue are no skin; the equip step's search would find them.
    for (int id = count; id <= 99; ++id)
        for (std::string_view family : {stateKey, adsKey})
            if (const std::string key = Key(family, id); store_->HasKey(key)) {
                Log::Warning("profile: " + key + " names no skin; removed");
                store_->DeleteKey(key);
            }
}

// Loading from the emptied store gives the fields their defaults. levelCount_ is kept, so its
// limit still applies.
void UserData::OnResetData() {
    store_->DeleteAll();
    OnInitData();
}

// Replaying an earlier level moves nothing. With maxLevel 5, finishing level 5 sets both to 6,
// while finishing level 3 leaves both as they are.
void UserData::NextLevel() {
    if (PlayingLevel != maxLevel) return;
    ++maxLevel;
    PlayingLevel = maxLevel;
    store_->SetInt(Key_MaxLevel, maxLevel);
}

void UserData::AddCash(int amount) {
    cash = AddWithin(cash, amount);
    store_->SetInt(Key_Cash, cash);
}

void UserData::SpentCash(int amount) {
    // Widened before the minus sign, because negating the lowest int would overflow. Spending more
    // than is held ends at 0 without telling the caller, so the balance has to be compared
    // beforehand.
    cash = AddWithin(cash, -static_cast<std::int64_t>(amount));
    store_->SetInt(Key_Cash, cash);
}

void UserData::AddStar(int amount) {
    star = AddWithin(star, amount);
    store_->SetInt(Key_Star, star);
}

void UserData::SpentStar(int amount) {
    star = AddWithin(star, -static_cast<std::int64_t>(amount));
    store_->SetInt(Key_Star, star);
}

void UserData::AddMagnifier(int amount) {
    magnifier = AddWithin(magnifier, amount);
    store_->SetInt(Key_Magnifier, magnifier);
}

void UserData::SpentManifier() {
    magnifier = AddWithin(magnifier, -1);
    store_->SetInt(Key_Magnifier, magnifier);
}

void UserData::SetSound(bool on) {
    soundIsOn = on;
    WriteBool(Key_SoundIsOn, on);
}

void UserData::SetHaptics(bool on) {
    hapticsIsOn = on;
    WriteBool(Key_HapticsOn, on);
}

void UserData::SetRateUs(bool rateUs) {
    ratedUs = rateUs;
    WriteBool(Key_RatedUs, rateUs);
}

void UserData::SetProgressGift(int progress) {
    progressGift = progress;
    store_->SetInt(Key_ProgressGift, progress);
}

// Writes the store only; tutorialed_1 and tutorialed_2 keep their loaded values until OnInitData
// runs again.
void UserData::SetTutorialComplete(std::string_view key) {
    store_->SetInt(key, 1);
}

void UserData::SetDailyCount(int count) {
    // The field follows too: a game left open past midnight claims the next slot, not the one
    // loaded at start-up again.
    dailyCount = count;
    store_->SetInt(Key_DailyCount, count);
}

int UserData::GetDailyID(int id) const {
    return store_->GetInt(Key(Key_DailyItem, id), -1);
}

void UserData::SetDailyID(int id, int itemID) {
    store_->SetInt(Key(Key_DailyItem, id), itemID);
}

// Asking uses up the answer: the first call on a new day stores that day and returns true, and
// further calls that day return false.
bool UserData::IsNewDay() {
    const int today = DateTime::Now().day;
    if (today == day) return false;
    day = today;
    store_->SetInt(Key_Day, day);
    return true;
}

// Remembers just the last level that got its chance, so levels 3, 4, 3 each answer true, but 3
// twice in a row does not. A missing key reads as 0, so level 0 answers false on a new profile.
bool UserData::OpenOnlyChance() {
    if (store_->GetInt(Key_OnlyChance, 0) == PlayingLevel) return false;
    store_->SetInt(Key_OnlyChance, PlayingLevel);
    return true;
}

void UserData::SetChallengeDone(int level) {
    store_->SetInt(Key(Key_ChallengeDone_, level), 1);
}

bool UserData::GetChallengeDone(int level) const {
    return store_->GetInt(Key(Key_ChallengeDone_, level), 0) == 1;
}

int UserData::GetItemState(std::string_view data, int ID) const {
    return store_->GetInt(Key(data, ID), 0);
}

void UserData::SetItemData(std::string_view data, int ID, int state) {
    store_->SetInt(Key(data, ID), state);
}

// Stops at the first match, which is enough for a state held by one skin, as Selected is after
// CheckSkins. A search for 0 also matches an index with no record.
void UserData::ClearItemState(std::string_view data, int state, int newState) {
    for (int id = 0; id <= 99; ++id) {
        if (GetItemState(data, id) == state) {
            SetItemData(data, id, newState);
            return;
        }
    }
}

// The prefix alone separates video counts from item states, so the wrong one reads the other
// family without an error.
int UserData::GetAdsItem(std::string_view data, int itemID) const {
    return store_->GetInt(Key(data, itemID), 0);
}

void UserData::SetAdsItem(std::string_view data, int itemID, int adsAmount) {
    store_->SetInt(Key(data, itemID), adsAmount);
}

// ==== A won level's reward not yet taken ====

int UserData::ResultLevel() const {
    return store_->GetInt(Key_ResultLevel, -1);
}

int UserData::ResultCash() const {
    return store_->GetInt(Key_ResultCash, 0);
}

bool UserData::ResultGift() const {
    return store_->GetInt(Key_ResultGift, 0) == 1;
}

void UserData::SetResult(int level, int cash, bool gift) {
    store_->SetInt(Key_ResultCash, cash);
    WriteBool(Key_ResultGift, gift);
    store_->SetInt(Key_ResultLevel, level);
}

void UserData::SetResultGift(bool gift) {
    WriteBool(Key_ResultGift, gift);
}

void UserData::ClearResult() {
    store_->DeleteKey(Key_ResultLevel);
    store_->DeleteKey(Key_ResultCash);
    store_->DeleteKey(Key_ResultGift);
}

// ==== Offers and the magnifier, as the player left them ====

bool UserData::IsOffered(std::string_view key) const {
    return store_->GetInt(key, 0) == 1;
}

void UserData::SetOffered(std::string_view key, bool offered) {
    if (offered)
        store_->SetInt(key, 1);
    else if (store_->HasKey(key))
        store_->DeleteKey(key);
}

int UserData::MagnifierLevel() const {
    return store_->GetInt(Key_MagnifierLevel, -1);
}

void UserData::SetMagnifierLevel(int level) {
    if (level >= 0)
        store_->SetInt(Key_MagnifierLevel, level);
    else if (store_->HasKey(Key_MagnifierLevel))
        store_->DeleteKey(Key_MagnifierLevel);
}

}  // namespace eq
