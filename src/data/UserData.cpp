#include "data/UserData.h"

#include "platform/Calendar.h"

namespace eq {

std::string UserData::Key(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

bool UserData::ReadBool(const char* key, bool absent) const {
    if (!store_->HasKey(key)) return absent;
    return store_->GetInt(key, 0) == 1;
}

void UserData::WriteBool(const char* key, bool value) {
    store_->SetInt(key, value ? 1 : 0);
}

void UserData::OnInitData() {
    progressGift = store_->GetInt(Key_ProgressGift, 0);
    maxLevel = store_->GetInt(Key_MaxLevel, 0);
    cash = store_->GetInt(Key_Cash, 0);
    magnifier = store_->GetInt(Key_Magnifier, 1);
    soundIsOn = ReadBool(Key_SoundIsOn, true);
    tutorialed_1 = ReadBool(Key_Tutorial_1, false);
    tutorialed_2 = ReadBool(Key_Tutorial_2, false);
    star = store_->GetInt(Key_Star, 0);
    dailyCount = store_->GetInt(Key_DailyCount, 0);
    day = store_->GetInt(Key_Day, -1);
    ratedUs = ReadBool(Key_RatedUs, false);
    PlayingLevel = maxLevel;
}

void UserData::OnResetData() {
    store_->DeleteAll();
    OnInitData();
}

void UserData::NextLevel() {
    if (PlayingLevel != maxLevel) return;
    ++maxLevel;
    PlayingLevel = maxLevel;
    store_->SetInt(Key_MaxLevel, maxLevel);
}

void UserData::AddCash(int amount) {
    cash += amount;
    store_->SetInt(Key_Cash, cash);
}

void UserData::SpentCash(int amount) {
    cash -= amount;
    store_->SetInt(Key_Cash, cash);
}

void UserData::AddStar(int amount) {
    star += amount;
    store_->SetInt(Key_Star, star);
}

void UserData::SpentStar(int amount) {
    star -= amount;
    store_->SetInt(Key_Star, star);
}

void UserData::AddMagnifier(int amount) {
    magnifier += amount;
    store_->SetInt(Key_Magnifier, magnifier);
}

void UserData::SpentManifier() {
    magnifier -= 1;
    store_->SetInt(Key_Magnifier, magnifier);
}

void UserData::SetSound(bool on) {
    soundIsOn = on;
    WriteBool(Key_SoundIsOn, on);
}

void UserData::SetRateUs(bool rateUs) {
    ratedUs = rateUs;
    WriteBool(Key_RatedUs, rateUs);
}

void UserData::SetProgressGift(int progress) {
    progressGift = progress;
    store_->SetInt(Key_ProgressGift, progress);
}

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

bool UserData::IsNewDay() {
    const int today = DateTime::Now().day;
    if (today == day) return false;
    day = today;
    store_->SetInt(Key_Day, day);
    return true;
}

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

void UserData::ClearItemState(std::string_view data, int state, int newState) {
    for (int id = 0; id <= 99; ++id) {
        if (GetItemState(data, id) == state) {
            SetItemData(data, id, newState);
            return;
        }
    }
}

int UserData::GetAdsItem(std::string_view data, int itemID) const {
    return store_->GetInt(Key(data, itemID), 0);
}

void UserData::SetAdsItem(std::string_view data, int itemID, int adsAmount) {
    store_->SetInt(Key(data, itemID), adsAmount);
}

}  // namespace eq
