// Sounds — the game's effects, synthesised at start-up instead of read from files: the click,
// the coin, three whooshes for a dropped item, the pick-up blip, the star's ping, the win jingle
// and the balance chime, each registered under "Sound/<name>" where SoundManager looks.
//
// Every clip is mono at 44100 Hz, fades in and out so it never starts or stops with a click,
// and is scaled to its own peak (0.5 to 0.7) so no effect drowns the others. The noise has a
// fixed seed: the same samples on every run and machine.
#pragma once

#include "platform/Resources.h"

namespace eq::content {

inline constexpr int kSoundRate = 44100;

// Synthesises all nine effects and registers them (a second call registers them again).
void RegisterSounds(Resources& resources);

}  // namespace eq::content
