// What the balance wears: the skins equipped at the first start, the four scale models swapped
// as one, the reward pick from whichever kind has more locked skins, the inventory lifted for
// the root shop, and the camera's tilt between its three pitches.
#include <cmath>
#include <set>

#include "core/Enums.h"
#include "data/Data.h"
#include "data/ProfileBuilder.h"
#include "gameplay/ItemManager.h"
#include "scenes/CatalogueAsset.h"
#include "support/GameFixture.h"

namespace eq {
namespace {

// The states are kept as plain ints because the profile stores ints, which lets the tests write
// numbers such as 3, 7 or -1 beside them.
constexpr int kLock = static_cast<int>(ItemState::Lock);
constexpr int kOwned = static_cast<int>(ItemState::Unlock);
constexpr int kEquipped = static_cast<int>(ItemState::Selected);

// Judges equipment by what hangs in the scene, not by what the manager says it wears. Expected
// models come from the catalogue templates, real ones from the children of the placements, and
// both pass through Looks so that they compare as strings.
class EquipmentTest : public test::GameFixture {
protected:
    ItemManager& items() { return *ItemManager::Instance(); }
    Data& catalogue() { return CatalogueAsset(*world); }

    // What a model looks like: its tree of names, shapes and colours. The skins share their
    // template names, so a copy is told apart by its looks.
    static std::string Looks(const GameObject& go) {
        // Builds the string depth first, and the brackets keep the shape of the tree: a root A
        // with children B and C reads A(B()C()), while a chain reads A(B(C())). An object without
        // a renderer still adds its name and brackets.
        std::string s = go.name() + "(";
        if (const auto* r = go.GetComponent<MeshRenderer>())
            s += std::to_string(static_cast<int>(r->mesh)) + r->material.name +
                 std::to_string(r->material.color.r) + std::to_string(r->material.color.g) +
                 std::to_string(r->material.color.b);
        for (const Transform* c : go.transform().children()) s += Looks(c->gameObject());
        return s + ")";
    }
    // A template has no tree to walk until it is built, so a copy is made, read and destroyed at
    // once. It must not outlive the call, or it would stay in the world the tests are looking at.
    std::string Looks(const Prefab* proto) {
        GameObject& copy = world->Instantiate(*proto);
        const std::string s = Looks(copy);
        world->DestroyImmediate(copy);
        return s;
    }
    // The living children of t that look like a copy of the template.
    int Copies(const Transform* t, const Prefab* proto) {
        // Taken once before the loop, since each call builds and destroys a whole copy.
        const std::string looks = Looks(proto);
        int n = 0;
        // Only direct children count. One already marked destroyed is passed over, so a model that
        // has just been replaced does not make the new one look doubled.
        for (const Transform* c : t->children())
            if (!c->gameObject().destroyed() && Looks(c->gameObject()) == looks) ++n;
        return n;
    }
    // Each of the four placements holds exactly one model of the skin, and none of another.
    void ExpectWearing(const ScaleData& skin) {
        // Both pans are compared with the same panGO: a skin has three templates for its four
        // placements.
        EXPECT_EQ(Copies(items().pivoteScaleTF, skin.scaleGO), 1);
        EXPECT_EQ(Copies(items().panLeftTF, skin.panGO), 1);
        EXPECT_EQ(Copies(items().panRightTF, skin.panGO), 1);
        EXPECT_EQ(Copies(items().lineTF, skin.lineGO), 1);
        for (const ScaleData& other : catalogue().scaleDatas) {
            // The skin is told from the others by address, so callers must pass a reference into
            // the catalogue. A copied ScaleData would count as another skin, and its own models
            // would then be expected to be absent.
            if (&other == &skin) continue;
            EXPECT_EQ(Copies(items().pivoteScaleTF, other.scaleGO), 0);
            EXPECT_EQ(Copies(items().panLeftTF, other.panGO), 0);
            EXPECT_EQ(Copies(items().lineTF, other.lineGO), 0);
        }
    }
    void ExpectStands(const RootData& skin) {
        // With no slots the loop below would check nothing and pass. An ASSERT in a helper leaves
        // only the helper, so the calling test still goes on.
        ASSERT_FALSE(slots().slots.empty());
        for (const Slot* s : slots().slots) {
            ASSERT_NE(s->modelGO, nullptr);
            EXPECT_EQ(Looks(*s->modelGO), Looks(skin.rootGO));
            int models = 0;
            // Summed over all root skins, so a stand left over from an earlier skin gives 2 and a
            // missing one gives 0. The look check above says which skin the single stand must be.
            for (const RootData& any : catalogue().rootDatas) models += Copies(s->tf, any.rootGO);
            EXPECT_EQ(models, 1) << "one stand under each slot";
        }
    }

    // Every skin of a kind but 0 gets state `rest`, those named get Lock; skin 0 is equipped.
    void SetKind(const char* key, int count, std::set<int> locked, int rest = kOwned) {
        // Skin 0 is written before the loop, which starts at 1, so naming 0 in locked has no
        // effect. With count 7 and locked {2, 5}, skins 2 and 5 become Lock and 1, 3, 4 and 6 get
        // rest.
        profile().SetItemData(key, 0, kEquipped);
        for (int i = 1; i < count; ++i)
            profile().SetItemData(key, i, locked.count(i) ? kLock : rest);
    }
    int ScaleCount() { return static_cast<int>(catalogue().scaleDatas.size()); }
    int RootCount() { return static_cast<int>(catalogue().rootDatas.size()); }

    // A snapshot of a whole kind, so that one vector comparison shows whether a call changed any
    // state.
    std::vector<int> States(const char* key, int count) {
        std::vector<int> s;
        for (int i = 0; i < count; ++i) s.push_back(profile().GetItemState(key, i));
        return s;
    }
};

// The test does nothing before it checks: the states and the models are what the start-up alone
// left behind.
TEST_F(EquipmentTest, TheFirstStartEquipsSkinZeroOfBothKindsAndWearsIt) {
    EXPECT_EQ(profile().GetItemState(UserData::Key_ShopScale_, 0), kEquipped);
    EXPECT_EQ(profile().GetItemState(UserData::Key_ShopRoot_, 0), kEquipped);
    ExpectWearing(catalogue().scaleDatas[0]);
    ExpectStands(catalogue().rootDatas[0]);
}

class ReturningPlayerTest : public EquipmentTest {
protected:
    void Prepare(KeyValueStore& store) override {
        ProfileBuilder(store)
            .TutorialShown(1)
            .Equip(ProfileBuilder::Scale, 3)
            .Own(ProfileBuilder::Scale, 0);
    }
};

TEST_F(ReturningPlayerTest, KeepsTheSkinItHadEquipped) {
    EXPECT_EQ(profile().GetItemState(UserData::Key_ShopScale_, 0), kOwned);
    ExpectWearing(catalogue().scaleDatas[3]);
}

TEST_F(EquipmentTest, ChangeScaleReplacesAllFourModels) {
    // Kept only to compare addresses. The model is replaced by the next call, so this pointer must
    // not be read through afterwards.
    const GameObject* before = items().pivoteScaleGO();
    items().ChangeScale(&catalogue().scaleDatas[2]);
    Frames(1);
    EXPECT_NE(items().pivoteScaleGO(), before);
    ExpectWearing(catalogue().scaleDatas[2]);
    items().ChangeScale(&catalogue().scaleDatas[2]);
    Frames(1);
    ExpectWearing(catalogue().scaleDatas[2]);  // the same skin again still leaves one set
}

// Scale is picked only when it has strictly more locked skins; a tie goes to root. Within the
// kind, the first locked skin in its unlock order is taken, which for root runs 4, 2, 6, 5, 3, 1.
TEST_F(EquipmentTest, TheRewardComesFromTheKindWithMoreLockedSkinsInUnlockOrder) {
    struct Case {
        const char* what;
        std::set<int> scale, root;
        bool isScale;  // the kind picked
        int index;
    };
    // Traced: 2 scale against 3 root gives root, and 4 comes before 2 and 6. 3 scale against 1
    // root gives scale, and of 1, 3 and 6 the pick is 6, so neither the lowest index nor the order
    // of the set matters.
    const Case cases[] = {
        {"a fresh profile: six of each, a tie", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, false, 4},
        {"two scale against three root", {2, 5}, {4, 2, 6}, false, 4},
        {"two of each", {2, 5}, {6, 3}, false, 6},
        {"three scale against two root", {1, 5, 6}, {2, 3}, true, 5},
        {"the order, not the index, decides", {1, 3, 6}, {1}, true, 6},
        {"one root, no scale", {}, {1}, false, 1},
    };
    for (const Case& c : cases) {
        SetKind(UserData::Key_ShopScale_, ScaleCount(), c.scale);
        SetKind(UserData::Key_ShopRoot_, RootCount(), c.root);
        // Taken before the pick, to show that CollectItem(false) only names the reward and leaves
        // both kinds as they were.
        const auto scales = States(UserData::Key_ShopScale_, ScaleCount());
        const auto roots = States(UserData::Key_ShopRoot_, RootCount());
        // The two skin types are siblings under ItemData, so one branch needs the cast to give the
        // conditional a common pointer type.
        const ItemData* expect =
            c.isScale ? static_cast<const ItemData*>(&catalogue().scaleDatas[c.index])
                      : &catalogue().rootDatas[c.index];
        EXPECT_EQ(items().CollectItem(false), expect) << c.what;
        EXPECT_EQ(States(UserData::Key_ShopScale_, ScaleCount()), scales) << c.what;
        EXPECT_EQ(States(UserData::Key_ShopRoot_, RootCount()), roots) << c.what;
    }
}

TEST_F(EquipmentTest, ASkinInAnyStateButLockIsNeverPicked) {
    // Root order 4, 2, 6, 5, 3, 1: 4 and 2 hold odd stored values, so 6 is the first locked.
    SetKind(UserData::Key_ShopScale_, ScaleCount(), {});
    SetKind(UserData::Key_ShopRoot_, RootCount(), {6, 1});
    profile().SetItemData(UserData::Key_ShopRoot_, 4, 3);
    profile().SetItemData(UserData::Key_ShopRoot_, 2, -1);
    EXPECT_EQ(items().CollectItem(false), &catalogue().rootDatas[6]);

    // Covers the two proper states besides Lock as well as numbers that are no state at all. Skin
    // 0 stays equipped in each round, so no skin of either kind is locked and there is nothing to
    // pick.
    for (int odd : {kOwned, kEquipped, 3, 7, -1}) {
        SetKind(UserData::Key_ShopScale_, ScaleCount(), {}, odd);
        SetKind(UserData::Key_ShopRoot_, RootCount(), {}, odd);
        const auto scales = States(UserData::Key_ShopScale_, ScaleCount());
        const auto roots = States(UserData::Key_ShopRoot_, RootCount());
        // With no pick there must be no change of clothes either, even though equipping was asked
        // for. An unchanged pointer shows the model was not rebuilt.
        const GameObject* model = items().pivoteScaleGO();
        EXPECT_EQ(items().CollectItem(true), nullptr) << "every skin in state " << odd;
        EXPECT_EQ(States(UserData::Key_ShopScale_, ScaleCount()), scales) << odd;
        EXPECT_EQ(States(UserData::Key_ShopRoot_, RootCount()), roots) << odd;
        EXPECT_EQ(items().pivoteScaleGO(), model) << "nothing is dressed anew";
    }
    EXPECT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu)) << "the menu it refreshes is still there";
}

TEST_F(EquipmentTest, CollectingARootSkinEquipsItDemotesTheOldOneAndRebuildsTheStands) {
    SetKind(UserData::Key_ShopScale_, ScaleCount(), {2, 5});
    SetKind(UserData::Key_ShopRoot_, RootCount(), {4, 2, 6});
    // The equipped skin is moved from 0 to 3, so the demotion has to find the skin really in use.
    // Code that always demoted skin 0 would leave both 3 and 4 equipped.
    profile().SetItemData(UserData::Key_ShopRoot_, 0, kOwned);
    profile().SetItemData(UserData::Key_ShopRoot_, 3, kEquipped);  // equipped: 3, not 0

    // Three locked root skins against two scale skins picks root, and 4 leads its order. Passing
    // true also equips the pick, as the states below show.
    EXPECT_EQ(items().CollectItem(true), &catalogue().rootDatas[4]);
    EXPECT_EQ(profile().GetItemState(UserData::Key_ShopRoot_, 4), kEquipped);
    EXPECT_EQ(profile().GetItemState(UserData::Key_ShopRoot_, 3), kOwned);
    EXPECT_EQ(profile().GetItemState(UserData::Key_ShopRoot_, 0), kOwned);
    EXPECT_EQ(profile().GetItemState(UserData::Key_ShopRoot_, 2), kLock);
    EXPECT_EQ(catalogue().GetCurrentRoot(), &catalogue().rootDatas[4]);
    EXPECT_EQ(profile().GetItemState(UserData::Key_ShopScale_, 0), kEquipped) << "scale as was";
    Frames(1);
    ExpectStands(catalogue().rootDatas[4]);

    // The next pick, now two against two, is the next root in order.
    EXPECT_EQ(items().CollectItem(false), &catalogue().rootDatas[2]);
}

// The scale side of the same path: three locked against one picks scale, and 5 comes before 4 and
// 3 in its unlock order. Skin 0 is demoted, and the root kind keeps its equipped skin.
TEST_F(EquipmentTest, CollectingAScaleSkinWearsIt) {
    SetKind(UserData::Key_ShopScale_, ScaleCount(), {5, 4, 3});
    SetKind(UserData::Key_ShopRoot_, RootCount(), {1});
    EXPECT_EQ(items().CollectItem(true), &catalogue().scaleDatas[5]);
    EXPECT_EQ(profile().GetItemState(UserData::Key_ShopScale_, 5), kEquipped);
    EXPECT_EQ(profile().GetItemState(UserData::Key_ShopScale_, 0), kOwned);
    EXPECT_EQ(catalogue().GetCurrentRoot(), &catalogue().rootDatas[0]) << "root as was";
    Frames(1);
    ExpectWearing(catalogue().scaleDatas[5]);
}

// No frame runs between a call and its check, so both moves must be complete when the call
// returns, not eased in.
TEST_F(EquipmentTest, TheRootShopLiftsTheInventoryAndPutsItBack) {
    items().ShowRoot();
    EXPECT_EQ(slots().transform().position(), ItemManager::SLOT_SHOW);
    items().HideRoot();
    EXPECT_EQ(slots().transform().position(), ItemManager::SLOT_HIDE);
}

class CameraTest : public test::GameFixture {
protected:
    CameraMain& cam() { return *CameraMain::Instance(); }
    // Euler angles can come back as 0 to 360, so a slight upward tilt of -10 would read 350.
    // Folding values above 180 keeps differences between pitches small and signed.
    float Pitch() {
        const float x = cam().tf->eulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
    // Turns the transform directly and leaves the camera's state alone, which is how a test gets a
    // camera that is off the pitch of its state.
    void SetPitch(float degrees) { cam().tf->SetRotation(QuatFromEuler({degrees, 0, 0})); }
};

TEST_F(CameraTest, TurningBackMidwayKeepsOneRoutineThatEasesIntoNormal) {
    const float normal = CameraMain::NORMAL_ROTATE.x;
    ASSERT_NEAR(Pitch(), normal, 1e-3);
    cam().ChangeState(CameraMain::CameraState::Low);
    EXPECT_TRUE(cam().turning());
    // Two frames cover only a small part of the turn, so the change back to Normal meets a routine
    // that is still running.
    Frames(2);
    EXPECT_GT(Pitch(), normal + 0.5f) << "on its way down to 40";
    cam().ChangeState(CameraMain::CameraState::Normal);
    EXPECT_TRUE(cam().turning());

    // Each frame closes dt * 3 of the remaining turn: one routine, not two.
    const float fraction = GameManager::dt() * 3;
    ASSERT_FLOAT_EQ(fraction, 0.051f);
    int frames = 0;
    float before = Pitch();
    // The cap turns a routine that never ends into failed checks instead of a hanging test.
    while (cam().turning() && frames < 600) {
        Frames(1);
        ++frames;
        const float now = Pitch();
        // The ratio is checked only while more than half a degree remains, since dividing by a
        // tiny remainder would magnify rounding. One routine leaves 0.949 of the turn each frame;
        // two at once would leave 0.949 squared, about 0.90, far outside the tolerance.
        if (std::abs(before - normal) > 0.5f) {
            EXPECT_NEAR((now - normal) / (before - normal), 1 - fraction, 0.005) << frames;
        }
        before = now;
    }
    EXPECT_FALSE(cam().turning());
    EXPECT_LE(std::abs(Pitch() - normal), 0.1f);
    // Remaining turn falls by 0.949 a frame from about 2 degrees to 0.1: some sixty frames.
    EXPECT_GT(frames, 40);
    // Both bounds matter: two routines running together would need only about 29 frames and fall
    // below the lower one.
    EXPECT_LT(frames, 80);
    const float rest = Pitch();
    Frames(30);
    EXPECT_FLOAT_EQ(Pitch(), rest) << "not snapped, and still once it stops";
}

TEST_F(CameraTest, AskingForTheCurrentStateStartsNothingEvenWhenOffItsPitch) {
    // The state is still Normal while the pitch is 30. ChangeState goes by the state, so asking
    // for Normal again does not bring the camera back.
    SetPitch(30);
    cam().ChangeState(CameraMain::CameraState::Normal);
    EXPECT_FALSE(cam().turning());
    Frames(20);
    EXPECT_NEAR(Pitch(), 30, 1e-3);

    cam().ChangeState(CameraMain::CameraState::High);
    ASSERT_TRUE(Until([&] { return !cam().turning(); }, 20));
    EXPECT_NEAR(Pitch(), CameraMain::HIGH_ROTATE.x, 0.1f);
    cam().ChangeState(CameraMain::CameraState::High);
    EXPECT_FALSE(cam().turning());
}

}  // namespace
}  // namespace eq
