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
#include "ui/UI_ID.h"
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
        // The name is captured by copy because the builder may outlive this loop's reference. The
        // same string forms the path and selects the model, so the two can't drift apart.
        resources.RegisterTemplate("Item/" + name, [name](GameObject& root) {
            // The model goes in first because its builder also answers the collider's centre and
            // size and the fixAnim value used below.
            const content::ItemModelInfo info = content::BuildItemModel(root, name);
            root.SetLayer(layout::kItemLayer);
            auto& box = root.AddComponent<BoxCollider>();
            box.center = info.boxCenter;
            box.size = info.boxSize;
            auto& item = root.AddComponent<Item>();
            item.tf = &root.transform();
            item.box = &box;
            item.fixAnim = info.fixAnim;
            // Searched for after the model is built, as no other step here adds children. A model
            // with no child called "Model" leaves item.anim as the Item class sets it.
            if (Transform* model = root.transform().Find("Model"))
                item.anim = model->gameObject().GetComponent<Animation>();
            // The lookup uses the path that RegisterPooled fills, so that path has to be
            // registered by the time an item is built.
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

// Each scale skin yields three separate templates: index 0 gives "Skin/Scale_0/Beam",
// "Skin/Scale_0/Pan" and "Skin/Scale_0/Line". The index is captured by value, since a reference
// would dangle once the loop ends.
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
    // Root skins are counted apart from scale skins, so the two sets may differ in size.
    for (int i = 0; i < content::kRootSkins; ++i)
        resources.RegisterTemplate("Skin/Root_" + std::to_string(i),
                                   [i](GameObject& root) { content::BuildRootStand(root, i); });
}

// A screen's template: the root stretched over the screen with its alpha group (which lets the
// screen's own buttons take touches; where it has none, touches reach the game below) and its
// animation, then the screen class, what its closing does, and its layout.
template <class Screen>
void RegisterScreen(World& world, std::string_view templateName,
                    void (*layout)(World&, GameObject&, Screen&), ScreenOnClose onClose) {
    world.resources().RegisterTemplate(std::string(UI_Game::kFolder) + std::string(templateName),
                                       [&world, layout, onClose](GameObject& root) {
                                           RectTransform::Of(root).Stretch();
                                           root.AddComponent<CanvasGroup>();
                                           root.AddComponent<Animator>();
                                           Screen& screen = root.AddComponent<Screen>();
                                           screen.IsDestroyOnClose =
                                               onClose == ScreenOnClose::Destroy;
                                           layout(world, root, screen);
                                       });
}

// Every row of the screen table that some flow opens.
void RegisterScreens(World& w) {
#define EQ_REGISTER_SCREEN(id, templateName, screenClass, layout, onClose) \
    RegisterScreen<screenClass>(w, templateName, layout, ScreenOnClose::onClose);
#define EQ_NO_TEMPLATE(id, templateName)
    EQ_SCREEN_TABLE(EQ_REGISTER_SCREEN, EQ_NO_TEMPLATE)
#undef EQ_REGISTER_SCREEN
#undef EQ_NO_TEMPLATE
}

}  // namespace

// The pooled pieces go in ahead of the items, so the magnifier's path is known before any item
// builder can ask for it. The HUD's coin and star templates come from their own layout file.
void RegisterGameTemplates(World& world) {
    RegisterPooled(world);
    RegisterItems(world);
    RegisterSkins(world);
    RegisterScreens(world);
    RegisterHudTemplates(world);
}

}  // namespace eq
