#include "ui/screens/UI_RateUs.h"

#include <string>

#include "services/GameManager.h"

namespace eq {

void UI_RateUs::BackKey() {
    UI_Canvas::BackKey();
    Close();
}

void UI_RateUs::ClickRate() {
    // The opener starts no shell and refuses addresses of other schemes or with control
    // characters, so the setting cannot turn into a command.
    const std::string url = std::string(kStorePrefix) + GameManager::Instance()->PACKAGE_NAME;
    Application::OpenURL(url.c_str());
}

}  // namespace eq
