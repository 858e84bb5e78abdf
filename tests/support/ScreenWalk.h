// ScreenWalk — the walk over the game's pop-ups that the whole-screen checks share (every control
// on the safe screen, every text inside its box, every text standing out from its ground): each
// pop-up of one list opened in turn over the menu, let settle until its last part has shown,
// handed to the test's visitor under its name, and closed again. A pop-up the game gains joins
// every one of those checks by joining kWalkedPopUps.
//
// The screens a check opens with a set-up of its own (the event notice of a level, a result of
// a level won or lost, the shop's pages, a level in play) stay in that check's walk.
#pragma once

#include <functional>
#include <string>

#include "support/GameFixture.h"

namespace eq::test {

struct WalkedPopUp {
    UI_ID id;
    const char* name;  // the stop's name in a fault's message
};

// Every pop-up that opens over the menu with nothing set up first.
inline constexpr WalkedPopUp kWalkedPopUps[] = {
    {UI_ID::Victory, "victory"},
    {UI_ID::Shop, "shop"},
    {UI_ID::Challenge, "challenge list"},
    {UI_ID::Chest, "chest"},
    {UI_ID::DailyGift, "daily"},
    {UI_ID::OnlyChance, "offer"},
    {UI_ID::CashAds, "cash offer"},
    {UI_ID::Setting, "settings"},
    {UI_ID::RateUs, "rate"},
    {UI_ID::Tutorial_2, "chest tutorial"},
    {UI_ID::Fail, "fail"},
    {UI_ID::BlockRaycast, "touch block"},
    {UI_ID::SaveCode, "save code"},
};

class ScreenWalk : public GameFixture {
protected:
    // How long a pop-up is let settle before its visit: the one-time offer shows its way out
    // after 4 s, the last of any pop-up's late parts.
    static constexpr double kSettle = 4.5;

    // Opens each walked pop-up in turn over the menu and hands it, settled, to visit with its
    // stop; closes every pop-up down to the menu after each.
    void WalkPopUps(const std::function<void(const WalkedPopUp&)>& visit) {
        for (const WalkedPopUp& stop : kWalkedPopUps) {
            ASSERT_TRUE(ui().OpenUI(stop.id)) << stop.name << " does not open";
            Seconds(kSettle);
            visit(stop);
            CloseAll();
        }
    }

    // Closes the pop-ups on top of the menu, topmost first, and lets their closing play out.
    void CloseAll() {
        while (UI_Canvas* top = ui().BackTopUI()) {
            if (top == ui().GetUI(UI_ID::MainMenu)) break;
            top->Close();
        }
        Seconds(0.3);
    }
};

}  // namespace eq::test
