// LoadingLayout — what the loading scene shows while it waits: the game's name over a picture of
// the balance, on the sky of the home-screen icon. It is on the screen from the first frame (on
// the web, right after the download) for the scene's 1.5 s, so it is cheap: the sky is the
// camera's background (a clear), over it one small painted picture and a label.
#pragma once

namespace eq {

class World;

// The title's text: the game's name.
inline constexpr const char* kLoadingTitle = "Equipoise";

// Lays the loading screen out in the scene being built.
void BuildLoadingLayout(World& world);

}  // namespace eq
