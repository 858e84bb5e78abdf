// UI_Static — the HUD over every screen: the cash counter and the settings button, and the
// payouts that reach the player as coins flying to the counter and stars flying to the chest.
//
// A payout is in the profile (and so in the store) the moment it is decided: a game that stops
// while coins are in the air has lost nothing. The coins only show it: the counter holds the
// credited amount back and rises by total / coins (integer division) as each coin lands; the
// coin sound plays once, at the first landing, and the payout's callback runs after the last.
// Stars are credited and shown the same way, on the main menu's chest counter. Coins and stars
// are pooled (SimplePool) in a pool that a level reset does not collect, so a payout in flight
// always lands in full.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/UserData.h"
#include "platform/Engine.h"
#include "ui/CashFly.h"

namespace eq {

class UI_Static : public Singleton<UI_Static> {
public:
    static constexpr const char* TypeName = "UI_Static";

    UI_Static();

    // ---- Set up with the scene ----
    UserData* userData = nullptr;
    Transform* cashTF = nullptr;  // the counter's icon; coins land on it
    TemplateRef<CashFly> cashFly;
    TemplateRef<CashFly> starFly;
    Text* cashTxt = nullptr;
    // Where stars land (world position): the main menu's chest icon, set by the menu each time
    // it is prepared.
    Vector3 chestPoint{0, 0, 0};

    // Shows the profile's cash on the counter.
    void UpdateCash();
    // The counter's text for an amount: the digits up to 999999, then "12.3M" or "2.14B".
    static std::string CashText(int cash);

    // ---- Button handlers ----
    // Opens the settings pop-up (also the gameplay screen's back key). Refused while a
    // transition runs (UI_Game::PlayerMayOpen), like the cash offer's button.
    void SettingButton();
    // Opens the cash-for-video offer.
    void CashButton();
    // Whether the HUD's buttons take touches. The touch-blocking screen of a transition turns
    // them off while it is open, so the HUD, drawn over every screen, lets the touch through to
    // it (the end of a level, a skip, the shop's roulette).
    void SetTouchable(bool touchable);

    // Pays cashNumber cash (rounded down to whole coins) into the profile now and shows it as
    // amountFly coins flying from startPoint (world) to the counter; callBack runs once the last
    // coin has landed. No coins (0 or fewer) pay nothing and never call back.
    void SpawnCashFly(int cashNumber, int amountFly, const Vector3& startPoint,
                      std::function<void()> callBack = {});
    // The two halves of SpawnCashFly, for a prize decided before its coins can fly (a card still
    // turning over): CreditCash puts it in the profile and holds it back from the counter;
    // FlyCredited later shows that much as coins, paying nothing more.
    void CreditCash(int cash);
    void FlyCredited(int cashNumber, int amountFly, const Vector3& startPoint,
                     std::function<void()> callBack = {});
    // Pays starAmount stars into the profile now and shows them flying from startPoint (world) to
    // chestPoint; the menu's chest counts each as it lands, when callBack runs for it.
    void SpawnStar(int starAmount, const Vector3& startPoint, std::function<void()> callBack = {});

    // What the counter shows: the profile's cash less what is still in the air; and the stars
    // still flying to the chest.
    int ShownCash() const;
    int StarsInAir() const { return starsInAir_; }

    // ---- Developer buttons ----
    // Starts the game over from an empty profile, the pop-ups closed first.
    void OnReset();
    // Closes every open pop-up (all but the level, the menu and the touch block): the developer
    // panel's shortcuts go back to the menu over whatever was open.
    void ClosePopUps();
    // After the profile was replaced (a reset, a save code loaded): what was in the air belonged
    // to the old one; the board is laid out again at the new level and the counter shows the
    // new cash.
    void OnProfileReplaced();
    // How often the profile was replaced this run: a ledger watching it starts again from the
    // new profile.
    int profileReplacements() const { return profileReplacements_; }
    // Clears the board, goes back to the main menu (closing the gameplay screen when a level is
    // in play, else preparing the menu again) and lays out the level at PlayingLevel: the reset
    // and the developer panel's level jumps end this way.
    void ReloadAtMenu();
    // Ends the level in play as lost; the argument is not used.
    void TestButton(int level);

    // Stars that landed while the main menu was open and refreshed its chest.
    int chestRefreshes() const { return chestRefreshes_; }

protected:
    void Start() override;

private:
    // A payout's counter to hand to its coins: one no coin holds any more, else a new one.
    std::shared_ptr<CashFlyActionDone> TakePayout();

    std::function<void()> playGetGold_;  // the first landing of every payout shares it
    // Every counter made, kept to be handed out again, so a payout allocates nothing once there
    // have been as many at once in the air.
    static constexpr int kPreparedPayouts = 16;
    std::vector<std::shared_ptr<CashFlyActionDone>> payouts_;
    int chestRefreshes_ = 0;
    int profileReplacements_ = 0;
    int cashInAir_ = 0;   // credited cash the counter does not show yet
    int starsInAir_ = 0;  // credited stars the chest does not show yet
};

}  // namespace eq
