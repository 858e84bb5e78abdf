#include "ui/screens/UI_ChallengeItem.h"

#include "ui/UI_Game.h"
#include "ui/screens/UI_Challenge.h"
#include "ui/screens/UI_Event.h"

namespace eq {

UI_ChallengeItem::State UI_ChallengeItem::StateNow() const {
    const UserData& user = *challenge->userData;
    if (user.maxLevel < level) return State::Lock;
    return user.GetChallengeDone(level - 1) ? State::Done : State::Unlock;
}

void UI_ChallengeItem::Refresh() {
    if (!challenge || !challenge->userData) return;
    if (levelTxt) levelTxt->text = "LEVEL " + std::to_string(level);
    SetState(StateNow());
}

void UI_ChallengeItem::SetState(State s) {
    state = s;
    doneGO->SetActive(false);
    switch (s) {
        case State::Lock:
            portraintImg->sprite = lockSpr;
            break;
        case State::Unlock:
            portraintImg->sprite = unlockSpr;
            break;
        case State::Done:
            doneGO->SetActive(true);
            portraintImg->sprite = unlockSpr;
            break;
    }
}

void UI_ChallengeItem::OnClick() {
    if (state == State::Lock) challenge->ShowLocked(level);
    if (state != State::Unlock) return;
    UI_Game& ui = *UI_Game::Instance();
    ui.OpenScreen<UI_Event>(UI_ID::Event).SetLevel(level - 1);
    challenge->Close();
}

}  // namespace eq
