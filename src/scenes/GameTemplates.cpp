#include "scenes/GameTemplates.h"

#include <string>

#include "gameplay/Item.h"
#include "gameplay/Magnifier.h"
#include "gameplay/Slot.h"
#include "scenes/ChallengeLayout.h"
#include "scenes/HudLayout.h"
#include "scenes/MenuLayout.h"
#include "scenes/OfferLayout.h"
#include "scenes/PlayLayout.h"
#include "scenes/RewardLayout.h"
#include "scenes/SceneLayout.h"
#include "scenes/SettingLayout.h"
#include "scenes/ShopLayout.h"
#include "scenes/TutorialLayout.h"
#include "scenes/VictoryLayout.h"
#include "scenes/WidgetKit.h"
#include "scenes/content/ItemModels.h"
#include "scenes/content/SkinModels.h"
#include "ui/UI_BlockRaycast.h"
#include "ui/UI_Game.h"
#include "ui/UI_Mess.h"
#include "ui/screens/UI_CashAds.h"
#include "ui/screens/UI_Challenge.h"
#include "ui/screens/UI_ChallengeGame.h"
#include "ui/screens/UI_Chest.h"
#include "ui/screens/UI_DailyGift.h"
#include "ui/screens/UI_Event.h"
#include "ui/screens/UI_Fail.h"
#include "ui/screens/UI_GamePlay.h"
#include "ui/screens/UI_GetNowOnlyChance.h"
#include "ui/screens/UI_MainMenu.h"
#include "ui/screens/UI_RateUs.h"
#include "ui/screens/UI_SaveCode.h"
#include "ui/screens/UI_Setting.h"
#include "ui/screens/UI_Shop.h"
#include "ui/screens/UI_Tutorial_1.h"
#include "ui/screens/UI_Tutorial_2.h"
#include "ui/screens/UI_Victory.h"

namespace eq {

namespace {

void RegisterItems(World& world) {
    Resources& resources = world.resources();
    for (const std::string& name : content::ItemModelNames()) {
        resources.RegisterTemplate("Item/" + name, [name](GameObject& root) {
            const content::ItemModelInfo info = content::BuildItemModel(root, name);
            root.SetLayer(layout::kItemLayer);
            auto& box = root.AddComponent<BoxCollider>();
            box.center = info.boxCenter;
            box.size = info.boxSize;
            auto& item = root.AddComponent<Item>();
            item.tf = &root.transform();
            item.box = &box;
            item.fixAnim = info.fixAnim;
            if (Transform* model = root.transform().Find("Model"))
                item.anim = model->gameObject().GetComponent<Animation>();
            item.magnifier = TemplateRef<Magnifier>(Resources::Template(templates::kMagnifier));
        });
    }
}

void RegisterPooled(World& world) {
    Resources& resources = world.resources();
    resources.RegisterTemplate(templates::kSlot, [](GameObject& root) {
        auto& slot = root.AddComponent<Slot>();
        slot.tf = &root.transform();
        GameObject& anchor = root.CreateChild("ItemPoint");
        slot.itemTF = &anchor.transform();
        GameObject& hit = root.CreateChild("Hit");
        hit.SetLayer(layout::kSlotLayer);
        auto& box = hit.AddComponent<BoxCollider>();
        box.center = {0, -0.15f, 0};
        box.size = {1.4f, 0.5f, 1.3f};
    });
    resources.RegisterTemplate(templates::kMagnifier, [](GameObject& root) {
        // The root sits at the label's pixel position; the badge draws first, the number over
        // it, both centred there. Neither takes touches: a label over an item must not stop a
        // finger picking the item up.
        auto& label = root.AddComponent<Magnifier>();
        const Vector2 size{110, 56};
        RectTransform::Of(root).sizeDelta = size;
        GameObject& badge = root.CreateChild("Badge");
        RectTransform::Of(badge).Stretch();
        auto& image = badge.AddComponent<Image>();
        image.sprite = "UI/Magnifier_Badge";
        image.raycastTarget = false;
        GameObject& weight = root.CreateChild("Weight");
        RectTransform::Of(weight).Stretch();
        auto& text = weight.AddComponent<Text>();
        text.fontSize = 30;
        text.color = Color::Bytes(40, 40, 60);
        label.weightTxt = &text;
    });
    resources.RegisterTemplate(templates::kMess, [](GameObject& root) {
        auto& mess = root.AddComponent<UI_Mess>();
        mess.canvasGroup = &root.AddComponent<CanvasGroup>();
        mess.canvasGroup->blocksRaycasts = false;
        // Wide enough for the longest message line at this size, and tall enough for two.
        RectTransform::Of(root).sizeDelta = {680, 160};
        auto& text = root.AddComponent<Text>();
        text.fontSize = 64;
        text.color = Color::Bytes(255, 240, 120);
        // A dark, wide rim keeps the yellow readable over bright grass and a bright sky.
        text.outlineColor = Color::Bytes(50, 26, 6, 245);
        text.outlineWidth = 5;
        mess.messTxt = &text;
    });
    resources.RegisterTemplate(templates::kConfetti, [](GameObject& root) {
        auto& fx = root.AddComponent<ParticleSystem>();
        fx.playOnAwake = false;
        fx.duration = 2.5f;
        fx.burstCount = 90;
    });
}

void RegisterSkins(World& world) {
    Resources& resources = world.resources();
    for (int i = 0; i < content::kScaleSkins; ++i) {
        const std::string base = "Skin/Scale_" + std::to_string(i) + "/";
        resources.RegisterTemplate(base + "Beam",
                                   [i](GameObject& root) { content::BuildScaleBeam(root, i); });
        resources.RegisterTemplate(base + "Pan",
                                   [i](GameObject& root) { content::BuildScalePan(root, i); });
        resources.RegisterTemplate(base + "Line",
                                   [i](GameObject& root) { content::BuildScaleLine(root, i); });
    }
    for (int i = 0; i < content::kRootSkins; ++i)
        resources.RegisterTemplate("Skin/Root_" + std::to_string(i),
                                   [i](GameObject& root) { content::BuildRootStand(root, i); });
}

template <class Screen>
using ScreenLayout = void (*)(World&, GameObject&, Screen&);

// A screen's template: the root stretched over the screen with its alpha group (which lets the
// screen's own buttons take touches; where it has none, touches reach the game below) and its
// animation, then the screen class and its layout. A touch-blocking screen is an invisible
// catcher over the whole screen.
template <class Screen>
void RegisterScreen(World& world, const std::string& templateName, bool blocksTouches = false,
                    ScreenLayout<Screen> layout = nullptr) {
    world.resources().RegisterTemplate(std::string(UI_Game::kFolder) + templateName,
                                       [&world, blocksTouches, layout](GameObject& root) {
                                           RectTransform::Of(root).Stretch();
                                           root.AddComponent<CanvasGroup>();
                                           root.AddComponent<Animator>();
                                           Screen& screen = root.AddComponent<Screen>();
                                           if (layout) layout(world, root, screen);
                                           if (blocksTouches) {
                                               // Over the whole screen, safe edges and all.
                                               GameObject& catcher = root.CreateChild("Catcher");
                                               catcher.AddComponent<CoverScreen>();
                                               kit::AddImage(catcher, "", Color::clear(), true);
                                           }
                                       });
}

void RegisterScreens(World& w) {
    RegisterScreen<UI_GamePlay>(w, "Canvas_GamePlay", false, LayoutGamePlay);
    RegisterScreen<UI_BlockRaycast>(w, "Popup_BlockRaycast", true);
    RegisterScreen<UI_MainMenu>(w, "Canvas_MainMenu", false, LayoutMainMenu);
    RegisterScreen<UI_Shop>(w, "Popup_Shop", false, LayoutShop);
    RegisterScreen<UI_Challenge>(w, "Popup_Challenge", false, LayoutChallenge);
    RegisterScreen<UI_Setting>(w, "Popup_Setting", false, LayoutSetting);
    RegisterScreen<UI_Event>(w, "Popup_Event", false, LayoutEvent);
    RegisterScreen<UI_Victory>(w, "Popup_Victory", false, LayoutVictory);
    RegisterScreen<UI_ChallengeGame>(w, "Popup_ChallengeGame", false, LayoutChallengeGame);
    RegisterScreen<UI_CashAds>(w, "Popup_CashAds", false, LayoutCashAds);
    RegisterScreen<UI_Fail>(w, "Popup_Fail", false, LayoutFail);
    RegisterScreen<UI_Chest>(w, "Popup_Chest", false, LayoutChest);
    RegisterScreen<UI_Tutorial_1>(w, "Canvas_Tutorial_1", false, LayoutTutorial_1);
    RegisterScreen<UI_GetNowOnlyChance>(w, "Popup_OnlyChance", false, LayoutGetNowOnlyChance);
    RegisterScreen<UI_DailyGift>(w, "Popup_DailyGift", false, LayoutDailyGift);
    RegisterScreen<UI_RateUs>(w, "Popup_RateUs", false, LayoutRateUs);
    RegisterScreen<UI_Tutorial_2>(w, "Canvas_Tutorial_2", false, LayoutTutorial_2);
    RegisterScreen<UI_SaveCode>(w, "Popup_SaveCode", false, LayoutSaveCode);
}

}  // namespace

void RegisterGameTemplates(World& world) {
    RegisterPooled(world);
    RegisterItems(world);
    RegisterSkins(world);
    RegisterScreens(world);
    RegisterHudTemplates(world);
}

}  // namespace eq
