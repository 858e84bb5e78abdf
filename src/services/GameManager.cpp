#include "services/GameManager.h"

#include <cmath>

#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace eq {

namespace {
struct FixedStep {
    float dt = 0;
};
}  // namespace

float GameManager::dt() {
    return World::Current().Statics<FixedStep>().dt;
}
void GameManager::SetDt(float step) {
    World::Current().Statics<FixedStep>().dt = step;
}

void GameManager::CappedResolution(int width, int height, int& outWidth, int& outHeight) {
    outWidth = width;
    outHeight = height;
    if (height <= kMaxScreenHeight) return;
    // The casts keep the fraction of the ratio, which integer division would drop: 1440 x 2560
    // gives 0.5625 x 1280 = 720.
    const float w = static_cast<float>(width) / static_cast<float>(height) * kMaxScreenHeight;
    outWidth = static_cast<int>(std::nearbyint(w));  // the default rounding mode: halves to even
    outHeight = kMaxScreenHeight;
}

void GameManager::Awake() {
    Input::SetMultiTouchEnabled(false);
    Application::SetTargetFrameRate(60);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    const int w = Screen::width(), h = Screen::height();
    if (h > kMaxScreenHeight) {
        int nw, nh;
        CappedResolution(w, h, nw, nh);
        Screen::SetResolution(nw, nh, true);
    }
    if (userData)
        userData->OnInitData();
    else
        Log::Error("GameManager has no profile set up with the scene");
}

void GameManager::Start() {
    SetDt(kFixedStep);
    OnStartedEvent.Invoke();
}

}  // namespace eq
