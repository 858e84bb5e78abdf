#include "ui/screens/UI_MainMenu.h"

#include <algorithm>
#include <string>

#include "core/Enums.h"
#include "core/GameRules.h"
#include "gameplay/Backdrop.h"
#include "gameplay/LevelManager.h"
#include "services/GameManager.h"
#include "ui/UI_Game.h"
#include "ui/UI_LevelProgress.h"
#include "ui/UI_Mess.h"
#include "ui/UI_Static.h"

namespace eq {

namespace {

constexpr int kLocked = static_cast<int>(ItemState::Lock);

// Whether one of the skins is locked and costs no more than cash.
template <class Skins>
bool AnyAffordable(const Skins& skins, const UserData& user, const char* prefix) {
    for (size_t i = 0; i < skins.size(); ++i)
        if (user.GetItemState(prefix, static_cast<int>(i)) == kLocked &&
            user.IsEnoughCash(skins[i].cost))
            return true;
    return false;
}

}  // namespace

void UI_MainMenu::Setup() {
    UI_Canvas::Setup();
    const int playing = userData->PlayingLevel;
    levelTxt->text = "LEVEL " + std::to_string(playing + 1);
    // The strip fills itself once, when it first shows; the menu is kept between levels, so it
    // is brought up to the level in play on every preparation, like the number above it.
    if (auto* strip = levelProgressGO->GetComponent<UI_LevelProgress>())
        strip->SetLevel(playing + 1);

    // The notice stays up while any tenth level up to the frontier is still to be won.
    challenNoticeGO->SetActive(false);
    for (int i = 1; i <= rules::ChallengesUpTo(userData->maxLevel); ++i)
        if (!userData->GetChallengeDone(rules::ChallengeIndex(i))) {
            challenNoticeGO->SetActive(true);
            break;
        }

    UpdateState();
    // The background theme changes every ten levels.
    Backdrop::Instance()->ChangeBG(rules::ThemeIndex(playing));
    UI_Static::Instance()->chestPoint = chestTF->position();
    UpdateChest();
    OpenFollowUp();
}

void UI_MainMenu::OpenFollowUp() {
    UI_Game& ui = *UI_Game::Instance();
    const int playing = userData->PlayingLevel;
    // A won level's reward the player had not taken when the game stopped comes first: its
    // result screen opens again (over the notice of a challenge loaded meanwhile).
    if (LevelManager& levels = *LevelManager::Instance(); levels.outcome.Waiting()) {
        levels.ShowResult();
        return;
    }
    // One pop-up at a time over the menu: a level announced on the event notice has it shown,
    // and the follow-up waits for the menu's next preparation (passing the challenge over
    // prepares the menu again; playing it brings the player back to the menu after it).
    if (LevelManager::IsAnnounced(playing)) return;
    // a. The chest tutorial, as soon as one more star would open the chest.
    if (!userData->tutorialed_2 && userData->star >= rules::kCardStars - 1) {
        userData->SetTutorialComplete(UserData::Key_Tutorial_2);
        userData->tutorialed_2 = true;
        ui.OpenUI(UI_ID::Tutorial_2);
        return;
    }
    // b. The one-time offer at 7, 12, 17 ...; the profile lets it through once per level value.
    // One the game stopped on before the player answered it is offered again.
    if (userData->IsOffered(UserData::Key_OnlyChanceDue) ||
        (playing >= 7 && (playing - 7) % 5 == 0 && userData->OpenOnlyChance())) {
        userData->SetOffered(UserData::Key_OnlyChanceDue, true);
        ui.OpenUI(UI_ID::OnlyChance);
        return;
    }
    // c. The daily gift. The day is recorded only when this is asked, so a day on which a rule
    // above fired leaves the gift for the next preparation. A gift the game stopped on before
    // it was claimed is offered again (once: the claim answers it, whatever the day).
    if (playing >= 2) {
        const bool newDay = userData->IsNewDay();
        if (newDay || userData->IsOffered(UserData::Key_DailyDue)) {
            userData->SetOffered(UserData::Key_DailyDue, true);
            ui.OpenUI(UI_ID::DailyGift);
        }
    }
}

void UI_MainMenu::Open() {
    // Opening an open menu again must not leave a second listener behind when it closes.
    StopListening();
    GameManager* game = GameManager::Instance();
    cashEvents_ = game;
    cashListener_ = game->OnChangeCashEvent.Add(*this, [this] { UpdateState(); });
    UI_Canvas::Open();
}

void UI_MainMenu::Close() {
    StopListening();
    UI_Canvas::Close();
}

void UI_MainMenu::OnDestroy() {
    // A payout in flight may still call the listeners it took; none of them may be this menu.
    StopListening();
}

void UI_MainMenu::StopListening() {
    if (cashListener_ != 0)
        if (GameManager* game = cashEvents_.get()) game->OnChangeCashEvent.Remove(cashListener_);
    cashListener_ = 0;
    cashEvents_.reset();
}

void UI_MainMenu::UpdateState() {
    shopNoticeGO->SetActive(HasShopNotice());
}

bool UI_MainMenu::HasShopNotice() const {
    return AnyAffordable(data->rootDatas, *userData, UserData::Key_ShopRoot_) ||
           AnyAffordable(data->scaleDatas, *userData, UserData::Key_ShopScale_);
}

void UI_MainMenu::UpdateChest() {
    // Stars still flying to the chest are counted as they land.
    const int stars = std::max(0, userData->star - UI_Static::Instance()->StarsInAir());
    chestTxt->text = stars < rules::kCardStars
                         ? std::to_string(stars) + "/" + std::to_string(rules::kCardStars)
                         : "OPEN";
    chestNoticeGO->SetActive(stars > rules::kCardStars - 1);
}

void UI_MainMenu::SetLevelProgress(bool active) {
    if (levelProgressGO) levelProgressGO->SetActive(active);
}

// Our Animator moves to a state the moment its trigger is set and keeps no pending triggers, so
// there is no opposite trigger to clear first.
void UI_MainMenu::ShowButton() {
    if (anim_) anim_->SetTrigger(Anim_Show);
}

void UI_MainMenu::HideButton() {
    if (anim_) anim_->SetTrigger(Anim_Hide);
}

void UI_MainMenu::TapToStartButton() {
    LevelManager::Instance()->Play([this] {
        Close();
        UI_Game::Instance()->OpenUI(UI_ID::GamePlay);
    });
}

void UI_MainMenu::ShopButton() {
    UI_Game::Instance()->OpenUI(UI_ID::Shop);
}

void UI_MainMenu::AchieveButton() {
    UI_Game::Instance()->OpenUI(UI_ID::Challenge);
}

void UI_MainMenu::EventButton() {
    UI_Game::Instance()->OpenUI(UI_ID::Event);
}

void UI_MainMenu::ChestButton() {
    if (!userData) return;
    if (userData->star > rules::kCardStars - 1) {
        UI_Game::Instance()->OpenUI(UI_ID::Chest);
        return;
    }
    if (messUnit) UI_Mess::Show(messUnit, NeedStarsMess(rules::kCardStars - userData->star));
}

std::string UI_MainMenu::NeedStarsMess(int missing) {
    return "NEED COLLECT \n " + std::to_string(missing) + " MORE STAR!!!";
}

}  // namespace eq
