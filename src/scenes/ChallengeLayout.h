// ChallengeLayout — the templates of the challenge list (one entry per challenge level), the event notice (a challenge level and its reward, play or
// skip) and the challenge result (the headline, then the reward and its buttons).
#pragma once

#include "platform/World.h"

namespace eq {

class UI_Challenge;
class UI_Event;
class UI_ChallengeGame;

// Each fills its pop-up's template root (already stretched over the screen, with its Animator
// and CanvasGroup) and binds its buttons.
void LayoutChallenge(World& world, GameObject& root, UI_Challenge& screen);
void LayoutEvent(World& world, GameObject& root, UI_Event& screen);
void LayoutChallengeGame(World& world, GameObject& root, UI_ChallengeGame& screen);

}  // namespace eq
