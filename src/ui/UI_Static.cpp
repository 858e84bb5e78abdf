#include "ui/UI_Static.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "core/SimplePool.h"
#include "gameplay/ItemManager.h"
#include "gameplay/LevelManager.h"
#include "services/GameManager.h"
#include "services/SoundManager.h"
#include "ui/CashFlyActionDone.h"
#include "ui/UI_Game.h"
#include "ui/screens/UI_MainMenu.h"

namespace eq {

UI_Static::UI_Static() {
    playGetGold_ = [] { SoundManager::Instance()->PlayFx(SoundID::GetGold); };
    // Counters for as many payouts at once as the game makes (a win's cash and star, a gift's
    // prize, a video's cash: a handful), made with the HUD rather than at the first payout.
    payouts_.reserve(kPreparedPayouts);
    for (int i = 0; i < kPreparedPayouts; ++i)
        payouts_.push_back(std::make_shared<CashFlyActionDone>(0));
}

void UI_Static::Start() {
    UpdateCash();
}

void UI_Static::UpdateCash() {
    if (cashTxt && userData) cashTxt->text = CashText(ShownCash());
}

std::string UI_Static::CashText(int cash) {
    // Up to six digits as they are; beyond, three figures and M or B, so that the longest cash
    // a profile can hold still fits the counter ("2.14B").
    if (cash > -1000000 && cash < 1000000) return std::to_string(cash);
    const double value = cash;
    const double magnitude = value < 0 ? -value : value;
    const bool billions = magnitude >= 1e9;
    const double scaled = magnitude / (billions ? 1e9 : 1e6);
    // Rounded down, so the counter never shows more than the profile holds.
    const int decimals = scaled < 10 ? 2 : scaled < 100 ? 1 : 0;
    const double unit = decimals == 2 ? 100 : decimals == 1 ? 10 : 1;
    const double shown = std::floor(scaled * unit) / unit;
    char text[32];
    std::snprintf(text, sizeof text, "%s%.*f%c", value < 0 ? "-" : "", decimals, shown,
                  billions ? 'B' : 'M');
    return text;
}

int UI_Static::ShownCash() const {
    if (!userData) return 0;
    // Cash spent while coins are still flying comes out of what they would have shown.
    return std::max(0, userData->Cash() - cashInAir_);
}

void UI_Static::SettingButton() {
    // The HUD stays over the pop-up; preparing the open pop-up again would make it remember
    // its own pause as the state to return to, and the game would stay paused.
    UI_Game& ui = *UI_Game::Instance();
    if (ui.IsOpenedUI(UI_ID::Setting) || !ui.PlayerMayOpen()) return;
    ui.OpenUI(UI_ID::Setting);
}

void UI_Static::CashButton() {
    UI_Game& ui = *UI_Game::Instance();
    if (!ui.PlayerMayOpen()) return;
    ui.OpenUI(UI_ID::CashAds);
}

void UI_Static::SetTouchable(bool touchable) {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = touchable;
}

void UI_Static::SpawnCashFly(int cashNumber, int amountFly, const Vector3& startPoint,
                             std::function<void()> callBack) {
    if (amountFly <= 0) return;
    CreditCash(cashNumber / amountFly * amountFly);
    FlyCredited(cashNumber, amountFly, startPoint, std::move(callBack));
}

void UI_Static::CreditCash(int cash) {
    if (cash <= 0) return;
    const int before = userData->Cash();
    userData->AddCash(cash);
    // Only what the profile took is held back (the add stops at the ceiling).
    cashInAir_ += userData->Cash() - before;
    UpdateCash();
}

void UI_Static::FlyCredited(int cashNumber, int amountFly, const Vector3& startPoint,
                            std::function<void()> callBack) {
    if (amountFly <= 0) return;
    const std::shared_ptr<CashFlyActionDone> counter = TakePayout();
    counter->Reset(amountFly, cashNumber / amountFly, playGetGold_, std::move(callBack));
    const TemplateRef<GameUnit> proto(cashFly.get());
    for (int i = 0; i < amountFly; ++i) {
        auto* coin = SimplePool::SpawnAs<CashFly>(proto, startPoint, QuatIdentity());
        coin->Carry(counter);
        // Only the HUD and the coin are captured, so the arrival action is kept inside the
        // std::function itself; the rest is on the payout's counter the coin carries.
        coin->SetTarget(cashTF->position(), [this, coin] {
            const std::shared_ptr<CashFlyActionDone> payout = coin->payout();
            SimplePool::Despawn(coin);
            if (!payout) return;
            cashInAir_ -= std::min(std::max(payout->perCoin, 0), cashInAir_);
            UpdateCash();
            payout->ActionDone();
        });
    }
}

std::shared_ptr<CashFlyActionDone> UI_Static::TakePayout() {
    for (const std::shared_ptr<CashFlyActionDone>& p : payouts_)
        if (p.use_count() == 1) return p;
    payouts_.push_back(std::make_shared<CashFlyActionDone>(0));
    return payouts_.back();
}

void UI_Static::SpawnStar(int starAmount, const Vector3& startPoint,
                          std::function<void()> callBack) {
    if (starAmount <= 0) return;
    const int before = userData->star;
    userData->AddStar(starAmount);
    starsInAir_ += userData->star - before;
    const TemplateRef<GameUnit> proto(starFly.get());
    for (int i = 0; i < starAmount; ++i) {
        auto* star = SimplePool::SpawnAs<CashFly>(proto, startPoint, QuatIdentity());
        // Each star carries a counter of its own, whose done action is the callback.
        const std::shared_ptr<CashFlyActionDone> counter = TakePayout();
        counter->Reset(1, 0, {}, i + 1 < starAmount ? callBack : std::move(callBack));
        star->Carry(counter);
        star->SetTarget(chestPoint, [this, star] {
            const std::shared_ptr<CashFlyActionDone> payout = star->payout();
            if (starsInAir_ > 0) --starsInAir_;
            SoundManager::Instance()->PlayFx(SoundID::Star);
            SimplePool::Despawn(star);
            UI_Game& ui = *UI_Game::Instance();
            if (ui.IsOpenedUI(UI_ID::MainMenu))
                if (auto* menu = ui.GetUI<UI_MainMenu>(UI_ID::MainMenu)) {
                    menu->UpdateChest();
                    ++chestRefreshes_;
                }
            if (payout) payout->ActionDone();
        });
    }
}

void UI_Static::ClosePopUps() {
    // Each closes as the player would close it: what one still owes is paid as it closes.
    UI_Game& ui = *UI_Game::Instance();
    for (std::size_t i = 0; i < kScreenCount; ++i) {
        const auto id = static_cast<UI_ID>(i);
        if (id == UI_ID::GamePlay || id == UI_ID::MainMenu || id == UI_ID::BlockRaycast) continue;
        if (ui.IsOpenedUI(id)) ui.GetUI(id)->Close();
    }
}

void UI_Static::OnReset() {
    // The pop-ups showed the profile about to be erased (a reward, locks, stars).
    ClosePopUps();
    userData->OnResetData();
    // An erased profile equips no skin: dressed as on a first start, it wears the first ones.
    ItemManager::Instance()->Dress();
    OnProfileReplaced();
}

void UI_Static::OnProfileReplaced() {
    ++profileReplacements_;
    // A reward waiting on a result screen belonged to the profile just replaced too, and so did
    // what was in the air.
    LevelManager::Instance()->outcome.Forget();
    cashInAir_ = 0;
    starsInAir_ = 0;
    ReloadAtMenu();
    // The counter would otherwise show the old cash until the next coin lands.
    UpdateCash();
}

void UI_Static::ReloadAtMenu() {
    LevelManager::Instance()->ReloadAtMenu();
}

void UI_Static::TestButton(int /*level*/) {
    LevelManager::Instance()->FinishLevel(GameResult::Lose);
}

}  // namespace eq
