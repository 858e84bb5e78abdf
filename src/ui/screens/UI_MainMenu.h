// UI_MainMenu — the full-screen menu between levels: the next level's number and the level strip,
// notices on the challenge, shop and chest buttons, the chest's star count, and a tap anywhere
// else that starts the level.
//
// Each preparation (Setup) refreshes what it shows and may open one follow-up pop-up, the first
// that applies:
//   a. the chest tutorial, once per profile, as soon as the player has 9 stars;
//   b. the one-time skin offer at PlayingLevel 7, 12, 17 ..., once per level value;
//   c. the daily gift from PlayingLevel 2 on, on the first preparation of a new day.
// While open it listens to the cash-changed event, so the shop notice follows the cash; the
// back key does nothing here.
#pragma once

#include <string>

#include "core/GameUnit.h"
#include "data/Data.h"
#include "data/UserData.h"
#include "platform/Engine.h"
#include "ui/UI_Canvas.h"

namespace eq {

class GameManager;

class UI_MainMenu : public UI_Canvas {
public:
    // The triggers of the menu's own animation: the buttons fade in and out.
    static constexpr const char* Anim_Show = "show";
    static constexpr const char* Anim_Hide = "hide";

    // ---- Set up with the template ----
    UserData* userData = nullptr;
    Data* data = nullptr;                   // the skin catalogue
    GameObject* challenNoticeGO = nullptr;  // badge on the challenge button
    GameObject* shopNoticeGO = nullptr;     // badge on the shop button
    Text* levelTxt = nullptr;               // "LEVEL " + the next level's number
    GameObject* levelProgressGO = nullptr;  // the level strip
    Transform* chestTF = nullptr;           // the chest icon; stars fly to it
    GameObject* chestNoticeGO = nullptr;    // badge on the chest
    Text* chestTxt = nullptr;               // "7/10", or "OPEN" once the chest can open
    TemplateRef<GameUnit> messUnit;         // the floating message (UI_Mess)

    void Setup() override;
    void Open() override;
    void Close() override;
    // The menu is a base screen: opening it closes the pop-ups left open under it.
    bool IsBase() const override { return true; }

    // Shows the shop notice exactly when a locked skin is affordable. Runs on every cash change
    // announced while the menu is open.
    void UpdateState();
    // Shows the chest's star count ("7/10") or "OPEN", and its notice from 10 stars on.
    void UpdateChest();
    // Whether some skin (root skins first, then scale skins) is still locked and costs no more
    // than the cash.
    bool HasShopNotice() const;
    // Shows or hides the level strip.
    void SetLevelProgress(bool active);
    // Fades the menu's buttons back in / out (the shop hides them while it is open).
    void ShowButton();
    void HideButton();

    // Whether the menu is listening to the cash-changed event now.
    bool listensToCash() const { return cashListener_ != 0; }

    // ---- Button handlers ----
    // Starts the level; once it is in play the menu closes and the gameplay screen opens.
    void TapToStartButton();
    void ShopButton();
    // The challenge list.
    void AchieveButton();
    void EventButton();
    // Opens the chest once it holds 10 stars; before that the floating message says how many
    // stars are still missing.
    void ChestButton();
    // "NEED COLLECT \n 7 MORE STAR!!!": the chest's own message with the stars missing.
    static std::string NeedStarsMess(int missing);

protected:
    void OnDestroy() override;

private:
    // Opens at most one follow-up pop-up (the rules above).
    void OpenFollowUp();
    void StopListening();

    Ref<GameManager> cashEvents_;  // whose cash-changed event the menu listens to
    int cashListener_ = 0;         // its listener id, 0 when not listening
};

}  // namespace eq
