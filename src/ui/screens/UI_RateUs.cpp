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
    // characters, so the setting cannot turn into a command. A browser has no store to open:
    // there the game's own page is where a player rates it.
    const std::string& page = Application::gamePage();
    const std::string url =
        page.empty() ? std::string(kStorePrefix) + GameManager::Instance()->PACKAGE_NAME : page;
    Application::OpenURL(url.c_str());
}

}  // namespace eq
