// The game scene's canvas: fitted to the screen (and to the resolution the game caps it to), its
// layers stretched over the whole screen, the weight labels and the floating messages where
// the player has always seen them, and the touch-blocking screen owning the presses it covers.
#include <string>
#include <vector>

#include "core/SimplePool.h"
#include "gameplay/Magnifier.h"
#include "support/GameFixture.h"
#include "ui/UI_Canvas.h"
#include "ui/UI_Mess.h"

namespace eq {
namespace {

// The game on a landscape window of 1280 x 720 (no taller than the game's height cap): the
// reference rect is scaled to 720 pixels high, 0.5625 pixels a unit, and the canvas rect is the
// whole window, 1280 units high and wider than the reference.
class LandscapeCanvasTest : public test::GameFixture {
protected:
    void Prepare(KeyValueStore&) override {
        world->device().screenWidth = 1280;
        world->device().screenHeight = 720;
    }
    Canvas& canvas() {
        GameObject* go = world->Find("Canvas");
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<Canvas>();
    }
};

TEST_F(LandscapeCanvasTest, TheCanvasIsFittedAndItsLayersFillTheWholeWindow) {
    Canvas& c = canvas();
    const float w = 1280 / 0.5625f;
    const Rect window{-w / 2, -640, w, 1280};
    EXPECT_EQ(c.transform().position(), Vector3(640, 360, 0));
    EXPECT_FLOAT_EQ(c.transform().lossyScale().x, 0.5625f);
    for (const char* layer : {"Screens", "Labels", "Messages"}) {
        Transform* tf = c.transform().Find(layer);
        ASSERT_NE(tf, nullptr) << layer;
        const RectTransform* rt = tf->gameObject().GetComponent<RectTransform>();
        ASSERT_NE(rt, nullptr) << layer;
        EXPECT_EQ(rt->rect(), window) << layer;
        EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0)) << layer;
    }
    // The open main menu fills the canvas too.
    const UI_Canvas* menu = world->FindObjectOfType<UI_Canvas>();
    ASSERT_NE(menu, nullptr);
    const RectTransform* rt = menu->gameObject().GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->rect(), window);
}

TEST_F(LandscapeCanvasTest, WeightLabelsSitCentredOverTheirItemsOverTheirBadges) {
    Pool::CollectAll();  // the level's own items
    SimplePool::CollectAll();
    Frames(1);
    Item* item = Pool::Spawn("Apple", {1, 2, 0}, QuatIdentity());
    Pool::ShowWeight();
    Frames(1);
    const auto labels = world->FindObjectsOfType<Magnifier>();
    ASSERT_EQ(labels.size(), 1u);
    const Magnifier& label = *labels.front();
    const Vector3 screen = camera().WorldToScreenPoint(item->tf->position());
    const Vector3 at = label.transform().position();
    EXPECT_NEAR(at.x, screen.x, 1e-2f);
    EXPECT_NEAR(at.y, screen.y + 55 * 0.5625f, 1e-2f);  // 55 canvas units up
    EXPECT_EQ(label.transform().parent()->gameObject().name(), "Labels");

    // Drawn badge first, the number over it, neither catching the finger that picks the item.
    std::vector<std::string> drawn;
    UiWalk::ForEach(*world, [&](const UiNode& n) {
        if (!n.gameObject->transform().IsChildOf(label.transform())) return;
        if (n.image) {
            drawn.push_back("badge " + n.image->sprite);
            EXPECT_FALSE(n.image->raycastTarget);
        }
        if (n.text) {
            drawn.push_back("text " + n.text->text);
            EXPECT_FALSE(n.text->raycastTarget);
        }
    });
    EXPECT_EQ(drawn, (std::vector<std::string>{"badge UI/Magnifier_Badge", "text 0.21"}));
    EXPECT_EQ(label.weightTxt->text, "0.21");
    const GameObject* hit = UiPointer::Raycast(*world, {at.x, at.y});
    EXPECT_TRUE(!hit || !hit->transform().IsChildOf(label.transform()))
        << "the label caught the touch";
}

TEST_F(LandscapeCanvasTest, AMessageRisesFromTheScreenCentreInCanvasUnits) {
    auto* mess =
        static_cast<UI_Mess*>(SimplePool::Spawn(level().uiMess, {0, 0, 0}, QuatIdentity()));
    mess->SetMess("LOCKED!!!");
    EXPECT_EQ(mess->transform().position(), Vector3(640, 360, 0));
    Seconds(1);
    const float risen = mess->transform().localPosition().y;
    EXPECT_NEAR(risen, 250, 5) << "a second at 250 units a second";
    const Vector3 at = mess->transform().position();
    EXPECT_NEAR(at.x, 640, 1e-3f);
    EXPECT_NEAR(at.y, 360 + risen * 0.5625f, 1e-2f) << "units are scaled to pixels";
    EXPECT_GT(mess->messTxt->outlineWidth, 0) << "outlined to read over the scene";
    EXPECT_GT(mess->messTxt->outlineColor.a, 0);

    // It fades through its group, and touches go through it.
    int seen = 0;
    UiWalk::ForEach(*world, [&](const UiNode& n) {
        if (n.text != mess->messTxt) return;
        ++seen;
        EXPECT_NEAR(n.alpha, mess->canvasGroup->alpha, 1e-6f);
        EXPECT_LT(n.alpha, 0.6f);
        EXPECT_FALSE(n.raycastable);
        EXPECT_GT(n.rect.width, 600);
    });
    EXPECT_EQ(seen, 1);
}

// A tall phone of 1080 x 1920: the game caps the resolution to 720 x 1280 as it wakes, and the
// canvas follows by the end of the first frame.
class CappedCanvasTest : public LandscapeCanvasTest {
protected:
    void Prepare(KeyValueStore&) override {
        world->device().screenWidth = 1080;
        world->device().screenHeight = 1920;
    }
};

TEST_F(CappedCanvasTest, TheCanvasFollowsTheCappedResolution) {
    EXPECT_EQ(world->device().screenHeight, 1280);
    EXPECT_EQ(canvas().transform().position(), Vector3(360, 640, 0));
    EXPECT_FLOAT_EQ(canvas().transform().lossyScale().x, 1);
}

class BlockingScreenTest : public test::GameFixture {};

TEST_F(BlockingScreenTest, TheTouchBlockingScreenOwnsEveryPressAndOtherScreensLetThemThrough) {
    // The menu takes every tap (a tap starts the level); with it closed, a press is the game's.
    ASSERT_TRUE(ui().IsOpenedUI(UI_ID::MainMenu));
    backend->Press({360, 300});
    Frames(1);
    EXPECT_TRUE(UiPointer::IsPointerOverUI(*world));
    backend->Move({-50, 300});  // slid off: no tap
    backend->Release({-50, 300});
    Frames(1);
    ui().GetUI(UI_ID::MainMenu)->Close();
    Frames(1);
    backend->Press({360, 300});
    Frames(1);
    EXPECT_FALSE(UiPointer::IsPointerOverUI(*world)) << "no screen is over the game";
    backend->Release({360, 300});
    Frames(1);

    UI_Canvas* blocker = ui().OpenUI(UI_ID::BlockRaycast);
    ASSERT_NE(blocker, nullptr);
    for (Vector2 p : {Vector2(5, 5), Vector2(360, 640), Vector2(715, 1275)}) {
        backend->Press(p);
        Frames(1);
        EXPECT_TRUE(UiPointer::IsPointerOverUI(*world)) << p.x << "," << p.y;
        backend->Release(p);
        Frames(1);
    }
    blocker->Close();
    backend->Press({360, 640});
    Frames(1);
    EXPECT_FALSE(UiPointer::IsPointerOverUI(*world)) << "closed, it catches nothing";
}

}  // namespace
}  // namespace eq
