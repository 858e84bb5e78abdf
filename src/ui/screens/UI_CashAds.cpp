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
    const Ref<UI_CashAds> self(this);
    const int showing = opening();
    AdsManager::Instance()->ShowRewarded([self, showing] { return VideoDone(self, showing); });
}

Routine UI_CashAds::VideoDone(Ref<UI_CashAds> screen, int showing) {
    co_await Cache::GetWFSCache(kRewardDelay);
    // Only for the showing that asked for the video, while it is on screen: a video closed
    // early leaves this pending, and a later advert may start it after the offer was closed.
    UI_CashAds* self = screen.get();
    if (!self || !self->IsStillOpen(showing)) co_return;
    // The cash-changed event is raised when the last coin lands, to whoever listens then: a
    // screen that closed meanwhile has let go of the event and is not called.
    const Ref<GameManager> game(GameManager::Instance());
    UI_Static::Instance()->SpawnCashFly(kCash, kCashCoins, self->cashTF->position(), [game] {
        if (GameManager* g = game.get()) g->OnChangeCashEvent.Invoke();
    });
    AdsManager::PushRewardShown();
}

}  // namespace eq
