#include "scenes/GameScene.h"

#include <string>

#include "core/Cache.h"
#include "core/PoolControler.h"
#include "gameplay/AreaPlane.h"
#include "gameplay/Backdrop.h"
#include "gameplay/Balance.h"
#include "gameplay/CameraMain.h"
#include "gameplay/Controller.h"
#include "gameplay/ItemManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Plate.h"
#include "gameplay/SlotManager.h"
#include "scenes/AdsSetup.h"
#include "scenes/CatalogueAsset.h"
#include "scenes/DevTools.h"
#include "scenes/GameSettings.h"
#include "scenes/GameTemplates.h"
#include "scenes/GroundTint.h"
#include "scenes/HudLayout.h"
#include "scenes/ProfileAsset.h"
#include "scenes/SceneLayout.h"
#include "scenes/content/Themes.h"
#include "services/AnalyticsManager.h"
#include "services/DontDestroy.h"
#include "services/GameManager.h"
#include "services/SoundManager.h"
#include "ui/UI_Flow.h"
#include "ui/UI_Game.h"
#include "ui/UI_Static.h"

namespace eq {

namespace {

using namespace layout;

// What the scene makes ready as it wakes, so no frame of play makes it later: the challenge
// list, built once LevelManager (woken before it) has read the level table the list lays out;
// the slots of the singletons first asked for in play (the camera by the first tutorial, the
// item manager by a reward) and of the collider cache's items (a level's first touch), which a
// first use would add to the World's statics.
class ReadyAhead : public Component {
protected:
    void Awake() override {
        UI_Game::BuildAhead(world(), UI_ID::Challenge);
        CameraMain::Instance();
        ItemManager::Instance();
        Cache::CachedCount<Item>();
    }
};

// The position is relative to the parent, so a child of a moved or turned object is placed in that
// object's own space.
GameObject& Child(GameObject& parent, const std::string& name, const Vector3& localPosition) {
    GameObject& go = parent.CreateChild(name);
    go.transform().SetLocalPosition(localPosition);
    return go;
}

// ---- The backdrop: the sky, the background picture and the cloud groups, showing theme 0 ----
void BuildBackground(World& world) {
    GameObject& root = world.CreateObject("Background");
    Backdrop& backdrop = root.AddComponent<Backdrop>();
    const auto& themes = content::Themes();
    EQ_EXPECT(!themes.empty(), "the backdrop has its themes");
    backdrop.bgDatas.assign(themes.begin(), themes.end());  // the themes without their ground
    const BGData& first = backdrop.bgDatas.front();

    GameObject& sky = Child(root, "Sky", kSkyPosition);
    backdrop.skySpr = &sky.AddComponent<SpriteRenderer>();
    backdrop.skySpr->sprite = "BG/Sky";
    backdrop.skySpr->size = kSkySize;
    backdrop.skySpr->color = first.bgColor;
    backdrop.skySpr->sortingOrder = -10;

    // The ground the balance and the slot row stand on, reaching back to the picture.
    GameObject& ground = Child(root, "Ground", kGroundCenter);
    ground.transform().SetLocalScale(kGroundSize);
    auto& groundMesh = ground.AddComponent<MeshRenderer>(
        PrimitiveMesh::Cube, Material{"Ground", content::Themes().front().ground, true});

    GameObject& bg = Child(root, "Picture", first.bgPoint);
    backdrop.bgSpr = &bg.AddComponent<SpriteRenderer>();
    backdrop.bgSpr->sprite = first.bgSpr;
    backdrop.bgSpr->size = {60, 24};
    backdrop.bgSpr->sortingOrder = -5;
    auto& tint = root.AddComponent<GroundTint>();
    tint.picture = backdrop.bgSpr;
    tint.ground = &groundMesh;

    // Each group is a few clouds at different places and sizes.
    struct CloudSpot {
        Vector3 position;
        float size;
    };
    const CloudSpot spots[BGData::kCloudGroups][3] = {
        {{{-12, 18, 30}, 7}, {{9, 21, 32}, 6}, {{22, 16, 34}, 8}},
        {{{-20, 13, 28}, 5}, {{3, 24, 36}, 9}, {{15, 12, 27}, 4}},
        {{{-6, 27, 38}, 8}, {{-24, 22, 35}, 6}, {{26, 25, 37}, 7}},
        {{{-15, 9, 26}, 4}, {{7, 10, 25}, 5}, {{18, 29, 39}, 6}},
    };
    for (int g = 0; g < BGData::kCloudGroups; ++g)
        for (int i = 0; i < 3; ++i) {
            GameObject& cloud =
                Child(root, "Cloud_" + std::to_string(g + 1) + "_" + std::to_string(i + 1),
                      spots[g][i].position);
            auto& sprite = cloud.AddComponent<SpriteRenderer>();
            sprite.sprite = first.cloudSprs[g];
            sprite.size = {spots[g][i].size * 1.8f, spots[g][i].size};
            sprite.sortingOrder = -4;
            backdrop.clouds[g].push_back(&sprite);
        }
}

// ---- A plate with its eight stacks, hanging from a beam end ----
Plate& BuildPlate(World& world, const std::string& name, Transform& beamEnd) {
    GameObject& go = world.CreateObject(name);
    // Starts the plate straight below the beam end, at the same distance the Plate is given below.
    // This reads the end's world position, so the balance's root and pivot must already be in
    // place.
    go.transform().SetPosition(beamEnd.position() - Vector3(0, kPlateDistance, 0));
    Plate& plate = go.AddComponent<Plate>();
    plate.targetPivotTF = &beamEnd;
    plate.tf = &go.transform();
    plate.distance = kPlateDistance;
    plate.messUnit = TemplateRef<GameUnit>(Resources::Template(templates::kMess));
    for (int j = 0; j < kStacksPerPlate; ++j) {
        // Stacks fill in pairs, even numbers at -kStackSide and odd ones at +kStackSide, and the
        // integer division j / 2 gives the layer. Stack 5, for example, is on the positive side at
        // kStackBase + 2 * kStackLayer.
        const float x = (j % 2 == 0) ? -kStackSide : kStackSide;
        GameObject& s =
            Child(go, "Stack_" + std::to_string(j), {x, kStackBase + (j / 2) * kStackLayer, 0});
        PlateStack& stack = s.AddComponent<PlateStack>();
        stack.plate = &plate;
        stack.tf = &s.transform();
        // Both materials are see-through: alpha 140 of 255 is about 55% and 190 about 75%. They
        // are set before the marker is made, because its renderer starts with free_Mat.
        stack.free_Mat = {"Marker/Free", Color::Bytes(255, 255, 255, 140), true};
        stack.block_Mat = {"Marker/Block", Color::Bytes(230, 70, 70, 190), true};
        GameObject& marker = Child(s, "Marker", {0, -0.02f, 0});
        marker.transform().SetLocalScale({0.8f, 0.03f, 0.8f});
        stack.meshRenderer =
            &marker.AddComponent<MeshRenderer>(PrimitiveMesh::Cylinder, stack.free_Mat);
        // Only the renderer is switched off; the marker object stays active, so showing it takes
        // no more than enabling the renderer.
        stack.meshRenderer->SetEnabled(false);
        // The position in this list is the stack's number j, so neighbours 2n and 2n + 1 share a
        // layer.
        plate.stacks.push_back(&stack);
    }
    return plate;
}

// What BuildGameScene needs from the balance once it is built. The pointers refer to parts of
// objects made through the world; this struct owns nothing.
struct BalanceParts {
    Balance* balance;
    Transform* pivot;
    Transform* line;
};

// ---- The stand, the beam's pivot and ends, the tilt table ----
BalanceParts BuildBalance(World& world) {
    GameObject& root = world.CreateObject("Balance");
    root.transform().SetPosition(kBalanceBase);
    // Line hangs from the root and the two ends from the pivot, so turning the pivot carries the
    // ends along and leaves Line still.
    GameObject& line = Child(root, "Line", {0, 0, 0});
    GameObject& pivot = Child(root, "Pivot", {0, kPivotHeight, 0});
    GameObject& left = Child(pivot, "End_Left", {-kBeamHalf, 0, 0});
    GameObject& right = Child(pivot, "End_Right", {kBeamHalf, 0, 0});

    Balance& balance = root.AddComponent<Balance>();
    // The balance is given the pivot's transform, not that of its own object, which stands still
    // at kBalanceBase.
    balance.tf = &pivot.transform();
    // Bands of left / right, mirrored around 1 (a band holds (x, y]).
    const float t1 = 0.85f, t2 = 0.7f, t3 = 0.5f;
    // Each band ends where the next begins, so no ratio between 0 and 1e9 falls into a gap; keep
    // that when changing a threshold. With 8 on the left and 10 on the right the ratio 0.8 lies in
    // (0.7, 0.85], which is Right_2. Swapped, 1.25 lies between 1 / 0.85 (about 1.18) and 1 / 0.7
    // (about 1.43), which is Left_2.
    balance.Inc.inclines = {
        {{0.0f, t3}, BalanceState::Right_4},      {{t3, t2}, BalanceState::Right_3},
        {{t2, t1}, BalanceState::Right_2},        {{t1, 1.0f}, BalanceState::Right_1},
        {{1.0f, 1 / t1}, BalanceState::Left_1},   {{1 / t1, 1 / t2}, BalanceState::Left_2},
        {{1 / t2, 1 / t3}, BalanceState::Left_3}, {{1 / t3, 1e9f}, BalanceState::Left_4},
    };
    // Plates after the balance, so they follow the beam in the same frame.
    balance.messUnit = TemplateRef<GameUnit>(Resources::Template(templates::kMess));
    balance.plateLeft = &BuildPlate(world, "Plate_Left", left.transform());
    balance.plateRight = &BuildPlate(world, "Plate_Right", right.transform());
    return {&balance, &pivot.transform(), &line.transform()};
}

// ---- The inventory row and its layouts ----
SlotManager& BuildInventory(World& world, Data& data) {
    GameObject& root = world.CreateObject("Inventory");
    SlotManager& slots = root.AddComponent<SlotManager>();
    slots.data = &data;
    slots.SLOT_LAYER = Mask(kSlotLayer);
    slots.slotProto = TemplateRef<Slot>(Resources::Template(templates::kSlot));
    slots.index = kLineDepths;
    GameObject& points = Child(root, "SlotPoints", {0, 0, 0});
    // Lines start at two slots, so the line for k slots is at slotPoints[k - 2]: the first entry
    // has two points, the next three.
    for (int k = 2; k <= kLongestLine; ++k) {
        GameObject& line = Child(points, "Line_" + std::to_string(k), {0, 0, 0});
        SlotManager::ListSlot list;
        for (int i = 0; i < k; ++i) {
            // Centres the line on x = 0. Three slots stand at -1, 0 and 1 times the spacing, four
            // at -1.5, -0.5, 0.5 and 1.5.
            const float x = (i - (k - 1) * 0.5f) * kSlotSpacing;
            list.slots.push_back(&Child(line, "Point_" + std::to_string(i), {x, 0, 0}).transform());
        }
        slots.slotPoints.push_back(list);
    }
    for (const auto& c : kLineCounts) slots.points.emplace_back(c[0], c[1], c[2]);
    return slots;
}

// ---- The hand: drag spheres, edge points, the throw-out plane, the water zone ----
Controller& BuildController(World& world, SlotManager& slots, Balance& balance, Camera& camera) {
    GameObject& root = world.CreateObject("Controller");
    Controller& c = root.AddComponent<Controller>();
    c.ITEM_LAYER = Mask(kItemLayer);
    c.GROUND_LAYER = Mask(kGroundLayer);
    c.WATER_LAYER = Mask(kWaterLayer);
    c.slots = &slots;
    // Copied from the balance now, so both plates must exist before this function is called.
    c.stackRight = balance.plateRight;
    c.stackLeft = balance.plateLeft;
    c.balance = &balance;
    c.camera = &camera;

    // Makes a drag sphere on the ground layer, the one GROUND_LAYER is built from. It starts
    // inactive, so whoever uses it has to activate it first.
    auto sphere = [&](const char* name) -> Transform* {
        GameObject& s = Child(root, name, {0, 0, 0});
        s.SetLayer(kGroundLayer);
        s.AddComponent<SphereCollider>().radius = 0.5f;
        s.SetActive(false);
        return &s.transform();
    };
    c.sphereTF_1 = sphere("DragSphere_1");
    c.sphereTF_2 = sphere("DragSphere_2");
    c.edgeTF_1 = &Child(root, "Edge_1", kEdgeLeft).transform();
    c.edgeTF_2 = &Child(root, "Edge_2", kEdgeRight).transform();

    GameObject& plane = Child(root, "PlaneThrowOut", kThrowOutPlane);
    plane.SetLayer(kGroundLayer);
    plane.AddComponent<PlaneCollider>().size = {60, 60};
    // Inactive at the start like the drag spheres, while the Backdrop below is on the same layer
    // and stays active.
    plane.SetActive(false);
    c.planeThrowOut = &plane.transform();

    // Fixed ground behind the balance, so a drag never loses the item.
    GameObject& backdrop = Child(root, "Backdrop", kBackdrop);
    backdrop.SetLayer(kGroundLayer);
    // A quarter turn about x sets this plane at right angles to PlaneThrowOut, which keeps its
    // unturned pose.
    backdrop.transform().SetEulerAngles({-90, 0, 0});
    backdrop.AddComponent<PlaneCollider>().size = {80, 60};

    GameObject& water = Child(root, "WaterZone", kWaterCenter);
    water.SetLayer(kWaterLayer);
    water.AddComponent<BoxCollider>().size = kWaterSize;
    // Marks the zone's collider as belonging to the inventory area; its separate layer lets
    // WATER_LAYER pick it out from the ground.
    water.AddComponent<AreaPlane>().area = Area::Inventory;
    return c;
}

}  // namespace

// BuildGameScene calls this itself, so a caller building the game scene has no need to.
void BuildServices(World& world) {
    world.CreateObject("Services").AddComponent<DontDestroy>();
}

void BuildGameScene(World& world) {
    UserData& profile = ProfileAsset(world);
    Resources& resources = world.resources();
    Data& catalogue = CatalogueAsset(world);

    BuildServices(world);

    // ---- Camera ----
    GameObject& cam = world.CreateObject("Main Camera");
    cam.SetTag(Camera::kMainCameraTag);
    cam.transform().SetPositionAndRotation(kCameraPosition,
                                           QuatFromEuler(CameraMain::NORMAL_ROTATE));
    Camera& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = kCameraFieldOfView;
    // On a phone taller than the reference canvas the scene keeps its width, as the screens
    // over it do: the plates stay on the screen and the menu's strip above the beam.
    camera.minAspect = Canvas::kReferenceWidth / Canvas::kReferenceHeight;
    CameraMain& cameraMain = cam.AddComponent<CameraMain>();
    cameraMain.camera = &camera;
    cameraMain.tf = &cam.transform();

    // ---- The screen canvas: 720 x 1280 units fitted to the screen and centred, its rect the
    // whole screen, so world positions below it are pixels; each layer fills it and draws over
    // the one before, and the layers of controls keep to the screen's safe area ----
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    RectTransform::Of(canvas).sizeDelta = {Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    auto layer = [&canvas](const char* name) -> GameObject& {
        GameObject& go = Child(canvas, name, {0, 0, 0});
        RectTransform::Of(go).Stretch();
        return go;
    };
    // The weight labels belong to the level's world: under every screen, over the scene.
    GameObject& labels = layer("Labels");
    GameObject& screens = layer("Screens");
    screens.AddComponent<SafeArea>();
    GameObject& messages = layer("Messages");
    // The HUD after the layers, over every screen; coins and stars fly in it.
    UI_Static& hud = BuildHud(world, canvas, profile);
    world.CreateObject("UI_Game").AddComponent<UI_Game>().CanvasParentTF = &screens.transform();
    // The developer panel and frame-time label, over the HUD.
    BuildDevTools(world, canvas, profile);

    // ---- Managers ----
    GameObject& lm = world.CreateObject("LevelManager");
    LevelManager& level = lm.AddComponent<LevelManager>();
    level.userData = &profile;
    level.itemAsset = resources.LoadText(GameSettings::kItemTable);
    level.levelAsset = resources.LoadText(GameSettings::kLevelTable);
    level.confetti = TemplateRef<ParticleSystem>(Resources::Template(templates::kConfetti));
    level.uiMess = TemplateRef<GameUnit>(Resources::Template(templates::kMess));
    // Woken with the scene, after the level flow: every object below is made by then.
    lm.AddComponent<ReadyAhead>();
    BuildBackground(world);

    const BalanceParts parts = BuildBalance(world);
    SlotManager& slots = BuildInventory(world, catalogue);
    Controller& controller = BuildController(world, slots, *parts.balance, camera);
    level.slots = &slots;
    level.balance = parts.balance;
    parts.balance->levelManager = &level;
    level.controller = &controller;

    GameObject& im = world.CreateObject("ItemManager");
    ItemManager& items = im.AddComponent<ItemManager>();
    items.userData = &profile;
    items.data = &catalogue;
    items.pivoteScaleTF = parts.pivot;
    items.panLeftTF = parts.balance->plateLeft->tf;
    items.panRightTF = parts.balance->plateRight->tf;
    items.lineTF = parts.line;
    items.slotManagerTF = &slots.transform();

    GameObject& sound = world.CreateObject("SoundManager");
    SoundManager& soundManager = sound.AddComponent<SoundManager>();
    soundManager.userData = &profile;
    soundManager.source = &sound.AddComponent<AudioSource>();
    world.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    BuildAds(world, profile);

    // GameManager wakes after the managers above and starts after them: it opens the menu once
    // the level is laid out.
    GameObject& gm = world.CreateObject("GameManager");
    GameManager& gameManager = gm.AddComponent<GameManager>();
    gameManager.userData = &profile;
    gameManager.PACKAGE_NAME = GameSettings::kPackageName;

    // ---- Pools: labels and messages live on the canvas ----
    PoolControler& pools = world.CreateObject("PoolControler").AddComponent<PoolControler>();
    pools.Particle.push_back({.proto = level.confetti, .amount = kConfettiRing});
    pools.Pool.push_back(
        {.root = &labels.transform(),
         .proto = TemplateRef<GameUnit>(Resources::Template(templates::kMagnifier)),
         .amount = kMagnifierPool,
         .collect = true});
    pools.Pool.push_back({.root = &messages.transform(),
                          .proto = level.uiMess,
                          .amount = kMessPool,
                          .collect = true});
    // Coins and stars are not collected at a level reset: a payout in flight lands in full.
    pools.Pool.push_back({.root = &hud.transform(),
                          .proto = TemplateRef<GameUnit>(hud.cashFly.get()),
                          .amount = kCashFlyPool,
                          .collect = false});
    pools.Pool.push_back({.root = &hud.transform(),
                          .proto = TemplateRef<GameUnit>(hud.starFly.get()),
                          .amount = kStarFlyPool,
                          .collect = false});

    // The screens' side of the level flow, the start and the messages: it listens from its
    // Awake, before the first level is announced. Made last, so every object above keeps the
    // place it had.
    UI_Flow& flow = world.CreateObject("UI_Flow").AddComponent<UI_Flow>();
    flow.levels = &level;
    flow.game = &gameManager;
    flow.items = &items;
}

}  // namespace eq
