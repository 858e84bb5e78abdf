#include "ui/screens/UI_DailyGift.h"

#include "core/Cache.h"
#include "gameplay/ItemManager.h"
#include "ui/UI_Static.h"

namespace eq {

namespace {

// Every coin of a daily payout carries this much: 2000 in 4, 5000 in 10, 10000 in 20.
constexpr int kCoinCash = 500;
// What a skin day pays once every skin is owned.
constexpr int kNoSkinCash = 5000;

}  // namespace

int UI_DailyGift::CashOfSlot(int id) {
    switch (id) {
        case 0:
            return 2000;
        case 3:
            return 5000;
        case 5:
            return 10000;
        default:
            return 0;
    }
}

int UI_DailyGift::CoinsFor(int cash) {
    return cash / kCoinCash;
}

void UI_DailyGift::Setup() {
    UI_Canvas::Setup();
    InitData();
    closeGO->SetActive(false);
}

void UI_DailyGift::Close() {
    // Its close control shows only after a claim: closed, the day's gift is answered.
    userData->SetOffered(UserData::Key_DailyDue, false);
    // The close control shows a moment before a cash slot pays; closing then must not cost the
    // player the day's prize.
    for (UI_DailyItem* slot : items) slot->Settle();
    StopAllCoroutines();
    UI_Canvas::Close();
}

int UI_DailyGift::CurrentSlot() const {
    // The count is read as stored now: a game left open past midnight claims the next slot.
    const int count = userData->DailyCount();
    return count >= 0 && count < static_cast<int>(items.size()) ? count : 0;
}

void UI_DailyGift::InitData() {
    const int current = CurrentSlot();
    EQ_EXPECT(!items.empty(), "the daily gift screen is set up with its days");
    for (int i = 0; i < current; ++i) {
        UI_DailyItem& slot = *items[static_cast<size_t>(i)];
        if (const int cash = CashOfSlot(i)) {
            slot.Init(i, cashSpr, cash);
            continue;
        }
        const std::string picture = Data::PictureOf(data->GetData(userData->GetDailyID(i)));
        // A skin day that remembers no skin (it paid cash) shows the cash picture alone.
        slot.Init(i, picture.empty() ? cashSpr : picture, 0);
    }
    UI_DailyItem& today = *items[static_cast<size_t>(current)];
    today.Init(current);
    today.Enable(true);
}

DailyItem UI_DailyGift::CashPrize(int cash, const UI_DailyItem& slot) const {
    // The day is used up by this claim, so the cash is the player's now; the coins that fly
    // once the slot has turned only show it.
    UI_Static::Instance()->CreditCash(cash / CoinsFor(cash) * CoinsFor(cash));
    const Vector3 from = slot.transform().position();
    return DailyItem(cashSpr, cash, [cash, from] {
        UI_Static::Instance()->FlyCredited(cash, CoinsFor(cash), from);
    });
}

DailyItem UI_DailyGift::GetNewItem(int id) {
    EQ_EXPECT(id >= 0 && id < static_cast<int>(items.size()), "a daily gift is one of the days");
    const UI_DailyItem& slot = *items[static_cast<size_t>(id)];
    DailyItem prize;
    if (const int cash = CashOfSlot(id)) {
        prize = CashPrize(cash, slot);
    } else if (const ItemData* skin = ItemManager::Instance()->CollectItem(true)) {
        userData->SetDailyID(id, data->GetID(skin));
        prize = DailyItem(Data::PictureOf(skin), 0);
    } else {
        prize = CashPrize(kNoSkinCash, slot);
    }

    // The next slot follows the one claimed, so a stored count that was not a slot (which
    // started the calendar at the first slot) goes on to the second.
    const int next = id + 1;
    userData->SetDailyCount(next < static_cast<int>(items.size()) ? next : 0);
    // Claimed: today's gift is answered and not offered again.
    userData->SetOffered(UserData::Key_DailyDue, false);
    StartCoroutine(IEShowClose());
    return prize;
}

Routine UI_DailyGift::IEShowClose() {
    co_await Cache::GetWFSCache(kCloseDelay);
    closeGO->SetActive(true);
}

}  // namespace eq
