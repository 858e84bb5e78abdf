// UI_Victory — the pop-up after a normal level is won: the level's cash reward and a star, five
// times the cash for an advert, and the gift bar that fills by 20 points a win and offers a new
// skin for an advert each time it is full.
//
// The level flow decides the win (LevelOutcome: the reward drawn, the bar's new value, the
// gift, the advance, all stored in that frame) and hands it to Show; the screen shows it and
// asks the player's choice, which it hands back to the level flow (CollectResult). A game that
// stops on this screen opens it again when it comes back, with the same reward and the gift
// still on offer, and the bar not counted twice.
//
//   banner   "EXCELLENT!" alone for 2 s
//   main     the gift bar counts up its 20 points (0.05 s a point), then
//            - below 100: the collect buttons 1.5 s later
//            - full: the gift panel with the skin on offer and the bar back at 0 %, the decline
//              button 3 s later and the collect buttons 1.5 s after that
//
// Collecting (button or back key) pays the star and the reward in 4 coins and returns to the
// menu with the next level loaded, with the occasional between-levels advert; the advert's
// collect pays five times the reward in 10 coins and shows no between-levels advert. The reward
// is a multiple of 12 so that both payouts split evenly into their coins. A full bar starts the
// next victory at 0.
//
// NOTE: the advert continuations run on AdsManager as the advert pays and act on this screen, so
// the screen is kept between openings (never destroyed on close). Being kept, it would also keep
// a cleared advert flag for the rest of the run: Setup allows the between-levels advert again,
// and only a gift advert taken on this victory skips it. A continuation from an earlier showing
// (a video closed early, started later by some other advert) finds the screen closed or
// prepared again and does nothing.
#pragma once

#include <string>

#include "data/UserData.h"
#include "gameplay/LevelOutcome.h"
#include "platform/Engine.h"
#include "ui/UI_Canvas.h"

namespace eq {

class UI_Victory : public UI_Canvas {
public:
    static constexpr int kGiftStep = LevelOutcome::kGiftStep;      // gift points a victory adds
    static constexpr int kGiftFull = LevelOutcome::kGiftFull;      // a full bar offers a skin
    static constexpr int kRewardUnit = LevelOutcome::kRewardUnit;  // the reward's multiple
    static constexpr int kCashCoins = 4;         // coins of the plain collect
    static constexpr int kVideoTimes = 5;        // the advert's collect pays this many times
    static constexpr int kVideoCoins = 10;       // in this many coins
    static constexpr float kBannerTime = 2.0f;   // seconds the banner shows alone
    static constexpr float kCountStep = 0.05f;   // seconds per point of the bar's count
    static constexpr float kCashDelay = 1.5f;    // then seconds until the collect buttons
    static constexpr float kMissDelay = 3.0f;    // from the gift panel to its decline button
    // With every skin owned the gift is cash, as at the other doors that give skins.
    static constexpr int kGiftCash = 1500;
    static constexpr int kGiftCashCoins = 4;
    static constexpr const char* kGiftSkinTitle = "NEW SKIN!";
    static constexpr const char* kGiftCashTitle = "CASH GIFT!";

    // ---- Fields: the template sets the references and the picture; (code) marks the rest ----
    UserData* userData = nullptr;
    Image* fillImg = nullptr;          // the gift bar (a horizontal fill)
    Text* fillTxt = nullptr;           // the gift progress in per cent
    GameObject* dowbleGO = nullptr;    // the opening banner
    GameObject* mainGO = nullptr;      // the main panel, after the banner
    GameObject* cashGO = nullptr;      // the collect buttons, shown last
    Text* cashTxt = nullptr;           // the base reward; coins and the star fly from here
    Text* cashx3Txt = nullptr;         // the advert's reward
    int cashReward = 0;                // the base reward of this victory (code)
    GameObject* giftGO = nullptr;      // the gift panel offering a skin
    GameObject* missGiftGO = nullptr;  // the button that declines the gift
    Image* newItemImage = nullptr;     // the picture of the skin on offer
    std::string cashSpr;               // shown on the gift panel when no skin is left
    Text* giftTitleTxt = nullptr;      // the gift panel's title: a skin or cash
    GameObject* giftCashGO = nullptr;  // the cash amount, shown when the gift is cash
    Text* giftCashTxt = nullptr;
    bool isShowAds = true;  // collecting shows the between-levels advert (code)

    // Joins the back stack with the gift panel hidden; Show follows.
    void Setup() override;
    // Shows the outcome the level flow decided: the reward, and the bar counting from its old
    // value to its new one (or standing where it is when shown again after a restart), then the
    // gift when it is on offer.
    void Show(const LevelOutcome::Result& result);
    // Collects the base reward, at any moment of the reveal.
    void BackKey() override;
    // Stops the reveal, then closes.
    void Close() override;

    // ---- Button handlers ----
    // The star and the base reward in 4 coins; back to the menu with the next level loaded.
    void GetCashButton();
    // After a rewarded video (or, failing that, an interstitial): the star and five times the
    // reward in 10 coins, back to the menu. Without any advert it does nothing.
    void GetX3Button();
    // The skin on offer for an advert; this victory's collect then shows no between-levels
    // advert. Without any advert it does nothing.
    void OpenGiftButton();
    // Declines the gift: the panel goes.
    void MissGiftButton();

    // Gives and equips the skin on offer; with none left, pays the cash gift in 4 coins.
    void TakeIt();
    // Shows the skin the gift would give, without giving it, or the cash gift with its amount
    // when none is left.
    void SetupNewItem();

private:
    // The gift bar at v per cent.
    void ShowProgress(int v);
    // Both collects: close, and the level flow pays times the reward in coins and returns to
    // the menu with the next level loaded.
    void Collect(int times, int coins);
    Routine IEReveal(int from, int to, bool gift);
    // What the adverts pay, while the victory that asked for them is shown.
    void GetX3Paid();
    void GiftPaid();
};

}  // namespace eq
