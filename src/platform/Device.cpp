#include "platform/Device.h"

#include <algorithm>

#include "platform/World.h"

namespace eq {

int Screen::width() {
    return World::Current().device().screenWidth;
}
int Screen::height() {
    return World::Current().device().screenHeight;
}
bool Screen::fullScreen() {
    return World::Current().device().fullScreen;
}
Rect Screen::safeArea() {
    return SafeAreaOf(World::Current().device());
}
Rect Screen::SafeAreaOf(const DeviceSettings& d) {
    const SafeInsets& in = d.safeInsets;
    return {in.left, in.bottom, std::max(0.0f, d.screenWidth - in.left - in.right),
            std::max(0.0f, d.screenHeight - in.top - in.bottom)};
}
void Screen::SetResolution(int width, int height, bool fullScreen) {
    DeviceSettings& d = World::Current().device();
    d.screenWidth = width;
    d.screenHeight = height;
    d.fullScreen = fullScreen;
}
int Screen::sleepTimeout() {
    return World::Current().device().sleepTimeout;
}
void Screen::SetSleepTimeout(int timeout) {
    World::Current().device().sleepTimeout = timeout;
}

int Application::targetFrameRate() {
    return World::Current().device().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    World::Current().device().targetFrameRate = fps;
}
const char* Application::version() {
    return World::Current().version().c_str();
}
void Application::OpenURL(const char* url) {
    World::Current().urlOpener().Open(url);
}
const std::string& Application::gamePage() {
    return World::Current().gamePage();
}

}  // namespace eq
