#include "ui/screens/UI_Chest.h"

#include <algorithm>

#include "core/Enums.h"
#include "core/GameRules.h"
#include "core/SimplePool.h"
#include "gameplay/ItemManager.h"
#include "services/SoundManager.h"
#include "ui/UI_Game.h"
#include "ui/UI_Mess.h"
#include "ui/screens/UI_ChestItem.h"
#include "ui/screens/UI_MainMenu.h"

namespace eq {

namespace {

constexpr int kLocked = static_cast<int>(ItemState::Lock);
constexpr int kOwned = static_cast<int>(ItemState::Unlock);
constexpr int kEquipped = static_cast<int>(ItemState::Selected);

}  // namespace

void UI_Chest::Setup() {
    UI_Canvas::Setup();
    for (UI_ChestItem* card : items) card->OnInit();
    isNewItem = false;
}

void UI_Chest::BackKey() {
    Close();
}

void UI_Chest::Close() {
    for (UI_ChestItem* card : items) card->OnClose();
    UI_Canvas::Close();
    if (!userData->ratedUs && isNewItem) {
        userData->SetRateUs(true);
        UI_Game::Instance()->OpenUI(UI_ID::RateUs);
    }
}

std::string UI_Chest::OpenCard() {
    SoundManager::Instance()->PlayFx(SoundID::Click);
    if (!userData->IsEnoughStar(rules::kCardStars)) {
        auto* mess = SimplePool::SpawnAs<UI_Mess>(messUnit, {0, 0, 0}, QuatIdentity());
        mess->SetMess(kNeedStars);
        return {};
    }

    const ItemData* prize = nullptr;
    if (userData->GetItemState(UserData::Key_ShopScale_, kFirstSkin) == kLocked) {
        // Skin 3 comes first, whatever the unlock order says; equipped, it is worn at once.
        userData->ClearItemState(UserData::Key_ShopScale_, kEquipped, kOwned);
        userData->SetItemData(UserData::Key_ShopScale_, kFirstSkin, kEquipped);
        const ScaleData* skin = data->GetScaleData(kFirstSkin);
        ItemManager::Instance()->ChangeScale(skin);
        prize = skin;
    } else {
        prize = ItemManager::Instance()->CollectItem(true);
    }
    const std::string picture = Data::PictureOf(prize);

    // A card with no skin left to give is paid in cash by the card itself; it costs the same.
    userData->SpentStar(rules::kCardStars);
    UI_Game& ui = *UI_Game::Instance();
    if (ui.IsOpenedUI(UI_ID::MainMenu)) {
        auto& menu = ui.Screen<UI_MainMenu>(UI_ID::MainMenu);
        menu.UpdateChest();
        menu.shopNoticeGO->SetActive(true);
    }
    // The face-down cards fade out once the stars left no longer pay for one; an opened card
    // keeps showing its prize until the chest closes.
    const float opacity = static_cast<float>(std::min(1, userData->star / rules::kCardStars));
    for (UI_ChestItem* card : items) card->canvasGroup->alpha = card->opened() ? 1.0f : opacity;
    isNewItem = true;
    return picture;
}

}  // namespace eq
