// Device — the settings the game asks of the device: frame rate, screen size, sleep time-out.
//
// The game writes them; a backend reads them (the desktop window sizes its drawable from the
// resolution, the headless backend only keeps them).
#pragma once

#include <string>

#include "platform/Rect.h"

namespace eq {

// How far the parts of the screen a control must not use (a notch, rounded corners, the home
// bar) reach in from each edge, in pixels. The browser's page already keeps the game inside
// the phone's insets, so every backend leaves these at 0 today; tests set them.
struct SafeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct DeviceSettings {
    int targetFrameRate = -1;  // -1: the platform's default
    int screenWidth = 720;     // pixels
    int screenHeight = 1280;
    SafeInsets safeInsets;
    bool fullScreen = false;
    int sleepTimeout = -2;  // SleepTimeout::SystemSetting
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// Static access to the running World's device settings.
class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    // The part of the screen every control lies in (pixels, y up): the screen less its insets.
    static Rect safeArea();
    static Rect SafeAreaOf(const DeviceSettings& device);
    static void SetResolution(int width, int height, bool fullScreen);
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // The application's version string.
    static const char* version();
    // Opens an address with the system's handler; the address is one argument, never a command.
    static void OpenURL(const char* url);
    // The game's own web page where the platform has no store to send a player to (the
    // browser); empty elsewhere.
    static const std::string& gamePage();
};

}  // namespace eq
