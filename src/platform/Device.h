// Device — the settings the game asks of the device: frame rate, screen size, sleep time-out.
//
// The game writes them; a backend reads them (the desktop window sizes its drawable from the
// resolution, the headless backend only keeps them).
#pragma once

namespace eq {

struct DeviceSettings {
    int targetFrameRate = -1;  // -1: the platform's default
    int screenWidth = 720;     // pixels
    int screenHeight = 1280;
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
};

}  // namespace eq
