// UI_ChallengeItem — one entry of the challenge list: a challenge level's picture, its "LEVEL n"
// title and a done marker. The entry is its own button.
//
//   Lock    the level is beyond the furthest reached (maxLevel < level, with level one-based):
//           the lock picture; the challenge at the frontier is reached through the event
//           notice, not from here
//   Unlock  reached and not yet won: the open picture; a tap announces it on the event notice
//   Done    won: the open picture with the done marker
//
// The entry takes its state from the profile each time it becomes active (so every opening of
// the list shows it as it is now). Locked and done entries ignore taps.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace eq {

class UI_Challenge;

class UI_ChallengeItem : public Component {
public:
    enum class State { Lock = 0, Unlock = 1, Done = 2 };

    // ---- Fields: the template sets the references, pictures and level; (code) marks state ----
    UI_Challenge* challenge = nullptr;  // the owning list
    State state = State::Lock;          // (code)
    int level = 1;                      // the one-based level number of this challenge
    Image* portraintImg = nullptr;      // the entry's picture
    std::string lockSpr;                // the picture of a locked entry
    std::string unlockSpr;              // the picture of an open or done entry
    Text* levelTxt = nullptr;
    GameObject* doneGO = nullptr;  // the done marker

    // The state the profile gives this entry now.
    State StateNow() const;
    // The title and the state as the profile has them now.
    void Refresh();
    void SetState(State s);

    // ---- Button handler ----
    // An open entry announces its challenge on the event notice and closes the list; a locked
    // one answers with the floating message naming the level that opens it; a done one does
    // nothing.
    void OnClick();

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace eq
