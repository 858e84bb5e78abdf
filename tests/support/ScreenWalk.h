// ScreenWalk — the walk over the game's pop-ups that the whole-screen checks share (every control
// on the safe screen, every text inside its box, every text standing out from its ground): each
// screen of the game's screen table opened in turn over the menu, let settle until its last part
// has shown, handed to the test's visitor under its name, and closed again. A screen the game
// gains joins every one of those checks by its row in ui/ScreenTable.h, unless it is named below
// as one that needs a set-up of its own.
//
// The screens a check opens with a set-up of its own (the event notice of a level, a result of
// a level won or lost, the shop's pages, a level in play) stay in that check's walk.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "support/GameFixture.h"
#include "ui/UI_ID.h"

namespace eq::test {

// The screens the walk leaves to the checks: the menu and the gameplay screen are the ground the
// pop-ups open over, and the others need a set-up first (a level for the event notice, a result
// for the challenge's, a level in play for the first tutorial's hand).
inline constexpr UI_ID kNotWalked[] = {UI_ID::MainMenu, UI_ID::GamePlay, UI_ID::Event,
                                       UI_ID::ChallengeGame, UI_ID::Tutorial_1};

class ScreenWalk : public GameFixture {
protected:
    // How long a pop-up is let settle before its visit: the one-time offer shows its way out
    // after 4 s, the last of any pop-up's late parts.
    static constexpr double kSettle = 4.5;

    // Opens each walked screen in turn over the menu and hands it, settled, to visit with its
    // identifier and name; closes every pop-up down to the menu after each.
    void WalkPopUps(const std::function<void(UI_ID, const std::string& name)>& visit) {
        int walked = 0;
        for (const ScreenRow& row : kScreenRows) {
            if (!row.opened || std::find(std::begin(kNotWalked), std::end(kNotWalked), row.id) !=
                                   std::end(kNotWalked))
                continue;
            const std::string name(row.name);
            ASSERT_TRUE(ui().OpenUI(row.id)) << name << " does not open";
            Seconds(kSettle);
            visit(row.id, name);
            CloseAll();
            ++walked;
        }
        EXPECT_GE(walked, 10) << "the walk met the game's pop-ups";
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
