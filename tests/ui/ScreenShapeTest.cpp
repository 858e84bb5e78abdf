// Every screen on every phone shape: a walk over the game's screens at 9:16, 9:19.5 and 9:21
// (the taller two with a notch's and a home bar's insets), checking on each that every control
// lies wholly on the screen and inside its safe area, that every full-screen layer (a pop-up's
// dimmer, the touch block, the advert) covers the screen edge to edge, and, on the browser's
// 390 x 844 phone page, that every control's touchable area is at least 44 x 44 CSS pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "core/SimplePool.h"
#include "gameplay/Magnifier.h"
#include "platform/AdOverlay.h"
#include "platform/OfflineAds.h"
#include "platform/UiWalk.h"
#include "services/AdsManager.h"
#include "support/ScreenWalk.h"
#include "ui/UI_Static.h"
#include "ui/screens/UI_ChallengeGame.h"
#include "ui/screens/UI_Event.h"
#include "ui/screens/UI_Shop.h"
#include "ui/screens/UI_Victory.h"

namespace eq {
namespace {

struct Shape {
    const char* name;
    int width, height;  // the drawing buffer under the game's 1280-pixel height cap
    SafeInsets insets;  // pixels
    float cssPerPixel;  // CSS pixels of the page per buffer pixel; 0: not a page we measure
};

// The 390 x 844 page at DPR 3 gives a 1170 x 2532 buffer, fitted under the cap to 591 x 1280.
const Shape kShapes[] = {
    {"9:16", 720, 1280, {}, 0},
    {"9:19.5 (390x844 page)", 591, 1280, {}, 390.0f / 591},
    {"9:19.5 with a notch", 591, 1280, {0, 60, 0, 40}, 0},
    {"9:21 with a notch", 549, 1280, {0, 64, 0, 44}, 0},
};

constexpr float kMinTouchCss = 44;

Rect ScreenRect(const UiNode& n) {
    Vector3 c[4];
    const Rect& r = n.rect;
    const Vector3 local[4] = {{r.x, r.y, 0},
                              {r.x + r.width, r.y, 0},
                              {r.x, r.y + r.height, 0},
                              {r.x + r.width, r.y + r.height, 0}};
    for (int i = 0; i < 4; ++i) c[i] = Vector3(n.world * glm::vec4(local[i], 1));
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) +
           " x " + std::to_string(r.height);
}

class ScreenShapeTest : public test::ScreenWalk, public ::testing::WithParamInterface<Shape> {
protected:
    void Prepare(KeyValueStore& store) override {
        ReturningPlayer(store).TutorialShown(2).Level(29).Cash(123456);
        world->device().screenWidth = GetParam().width;
        world->device().screenHeight = GetParam().height;
        world->device().safeInsets = GetParam().insets;
    }

    // Every fault of the screen now: a control off the screen or the safe area, a full-screen
    // layer short of an edge, a touchable area too small.
    void Check(const std::string& where) {
        Seconds(0.4);  // pop-ins and fades done
        const Shape& shape = GetParam();
        const DeviceSettings& d = world->device();
        const Rect screen{0, 0, static_cast<float>(d.screenWidth),
                          static_cast<float>(d.screenHeight)};
        const Rect safe = Screen::safeArea();
        // Each shown button's own rect, and the largest touch target that presses it.
        struct Control {
            const Button* button;
            std::string name;
            Rect rect, touch;
        };
        std::vector<Control> controls;
        UiWalk::ForEach(*world, [&](const UiNode& n) {
            if (n.alpha <= 0.002f) return false;
            if (!n.rectTransform) return true;
            const Rect r = ScreenRect(n);
            if (n.gameObject->GetComponent<CoverScreen>() && !Inside(screen, r, 0.01f))
                ADD_FAILURE() << where << ": the full-screen layer " << n.gameObject->name()
                              << " covers only " << Describe(r);
            // A catcher over the whole screen (the menu's tap to start) is a layer, not a
            // control placed on it.
            if (n.button && n.interactable && !n.gameObject->GetComponent<CoverScreen>())
                controls.push_back({n.button, n.gameObject->name(), r, {}});
            if (n.image && n.image->raycastTarget && n.raycastable)
                if (Button* b = UiPointer::ButtonOf(*n.gameObject))
                    for (Control& c : controls)
                        if (c.button == b && r.width * r.height > c.touch.width * c.touch.height)
                            c.touch = r;
            return true;
        });
        for (const Control& c : controls) {
            ++checked_;
            if (!Inside(c.rect, safe))
                ADD_FAILURE() << where << ": " << c.name << " at " << Describe(c.rect)
                              << " leaves the safe area " << Describe(safe);
            if (shape.cssPerPixel > 0 && c.touch.width > 0) {
                const float w = c.touch.width * shape.cssPerPixel;
                const float h = c.touch.height * shape.cssPerPixel;
                if (w < kMinTouchCss - 0.05f || h < kMinTouchCss - 0.05f)
                    ADD_FAILURE() << where << ": " << c.name << " is touched over only " << w
                                  << " x " << h << " CSS px";
            }
        }
    }
    // Whether a rect of that object lies wholly inside another's, on the screen.
    static bool LiesOn(GameObject& inner, GameObject& outer) {
        Vector3 a[4], b[4];
        RectTransform::Of(inner).GetWorldCorners(a);
        RectTransform::Of(outer).GetWorldCorners(b);
        return Inside({a[0].x, a[0].y, a[2].x - a[0].x, a[2].y - a[0].y},
                      {b[0].x, b[0].y, b[2].x - b[0].x, b[2].y - b[0].y});
    }

    int checked_ = 0;
};

TEST_P(ScreenShapeTest, EveryControlIsOnTheSafeScreenAndEveryLayerCoversIt) {
    UI_Game& screens = ui();
    if (screens.IsOpenedUI(UI_ID::Event)) screens.GetUI(UI_ID::Event)->Close();
    Check("menu");

    screens.OpenUI(UI_ID::Challenge);
    Check("challenge list");
    CloseAll();
    static_cast<UI_Event*>(screens.OpenUI(UI_ID::Event))->SetLevel(29);
    Check("event");
    CloseAll();
    profile().PlayingLevel = 29;
    level().outcome.Win(29, GameMode::Challenge, 0);
    level().ShowResult();
    Seconds(4.8);
    Check("challenge result");
    CloseAll();

    // The victory with its gift: the card lies wholly on the panel it covers.
    profile().PlayingLevel = 29;
    profile().SetProgressGift(80);
    level().outcome.Win(29, GameMode::Normal, rules::RewardHigh(29) - 1);
    level().ShowResult();
    auto& victory = *screens.GetUI<UI_Victory>(UI_ID::Victory);
    Seconds(7.5);
    ASSERT_TRUE(victory.giftGO->activeInHierarchy());
    Check("victory gift");
    EXPECT_TRUE(LiesOn(*victory.giftGO, *victory.mainGO)) << "the gift card runs off its panel";
    CloseAll();

    auto& shop = *static_cast<UI_Shop*>(screens.OpenUI(UI_ID::Shop));
    shop.buttonOpenAdsGO->SetActive(true);
    Check("shop");
    shop.RootButton();
    Check("shop, stand page");
    CloseAll();

    WalkPopUps([&](UI_ID, const std::string& name) { Check(name); });

    // A level in play, its settings, and an advert over it.
    if (screens.IsOpenedUI(UI_ID::Event)) screens.GetUI(UI_ID::Event)->Close();
    PlayAndSettle();
    Check("gameplay");
    // The magnifier's labels: each centred over its own item, nearer it than any other.
    Pool::ShowWeight();
    Frames(1);
    const auto labels = world->FindObjectsOfType<Magnifier>();
    ASSERT_FALSE(labels.empty());
    for (const Magnifier* m : labels) {
        const Vector3 at = m->transform().position();
        const Vector3 own = camera().WorldToScreenPoint(m->target->position());
        EXPECT_NEAR(at.x, own.x, 0.5f) << "a weight label off its item's middle";
        for (const Magnifier* other : labels) {
            const Vector3 o = camera().WorldToScreenPoint(other->target->position());
            EXPECT_LE(glm::length(Vector2(at - own)), glm::length(Vector2(at - o)) + 0.01f)
                << "a weight label nearer another item";
        }
    }
    SimplePool::CollectAll();
    screens.OpenUI(UI_ID::Setting);
    Check("settings in play");
    CloseAll();
    VideoReady();
    ASSERT_TRUE(AdsManager::Instance()->ShowRewarded(nullptr));
    Frames(2);
    ASSERT_TRUE(ads().report().showing.has_value());
    const AdOverlay* overlay = world->FindObjectOfType<AdOverlay>();
    ASSERT_TRUE(overlay && overlay->advert);
    Transform* shade = overlay->advert->transform().Find("Shade");
    ASSERT_TRUE(shade);
    Vector3 c[4];
    RectTransform::Of(shade->gameObject()).GetWorldCorners(c);
    EXPECT_TRUE(
        Inside({0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
               {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y}))
        << "the advert covers only y " << c[0].y << ".." << c[2].y;
    Check("advert");
    EXPECT_GT(checked_, 100) << "the walk met the screens' controls";
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenShapeTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

}  // namespace
}  // namespace eq
