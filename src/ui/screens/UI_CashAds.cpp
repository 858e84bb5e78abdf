#include "ui/screens/UI_CashAds.h"

#include "core/Cache.h"
#include "services/AdsManager.h"
#include "services/GameManager.h"
#include "services/SoundManager.h"
#include "ui/UI_Static.h"

namespace eq {

void UI_CashAds::Setup() {
    UI_Canvas::Setup();
}

void UI_CashAds::AdsButton() {
    SoundManager::Instance()->PlayFx(SoundID::Click);
    ShowRewardedVideo(&UI_CashAds::VideoPaid);
}

void UI_CashAds::VideoPaid() {
    // The cash-changed event is raised when the last coin lands, to whoever listens then: a
    // screen that closed meanwhile has let go of the event and is not called.
    const Ref<GameManager> game(GameManager::Instance());
    UI_Static::Instance()->SpawnCashFly(kCash, kCashCoins, cashTF->position(), [game] {
        if (GameManager* g = game.get()) g->OnChangeCashEvent.Invoke();
    });
    AdsManager::PushRewardShown();
}

}  // namespace eq
