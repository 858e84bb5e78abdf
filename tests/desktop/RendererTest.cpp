// The desktop renderer draws the real game scene where the camera sees it: a sky, the balance
// and the items at their projected places (where a finger finds them, on every phone shape),
// the user interface over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Cache.h"
#include "desktop/SharedGl.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/Renderer.h"
#include "platform/desktop/ScreenFit.h"
#include "scenes/GameScenes.h"
#include "support/GameFixture.h"

namespace eq::test {
namespace {

TEST(DesktopBackend, TheGameSizeFollowsTheDrawableUnderTheHeightCap) {
    struct Case {
        int dw, dh, cap, w, h;
    };
    const Case cases[] = {
        {720, 1280, 0, 720, 1280},      // no cap asked for
        {720, 1280, 1280, 720, 1280},   // at the cap
        {1440, 2560, 1280, 720, 1280},  // a dense display: half the pixels, same shape
        {1080, 2400, 1280, 576, 1280},  // a taller phone shape keeps its shape
        {540, 960, 1280, 540, 960},     // under the cap: as drawn
        {0, 0, 1280, 1, 1},             // a minimised window still has a size
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        desktop::DesktopBackend::FitToDrawable(c.dw, c.dh, c.cap, w, h);
        EXPECT_EQ(w, c.w) << c.dw << "x" << c.dh;
        EXPECT_EQ(h, c.h) << c.dw << "x" << c.dh;
    }
}

TEST(DesktopBackend, AFrameUnderTheCapIsStretchedPixelForPixelOnlyAtAWholeMultiple) {
    struct Case {
        int w, h, sw, sh;
        bool whole;
    };
    const Case cases[] = {
        {720, 1280, 720, 1280, true},    // not stretched: a buffer a pixel off stays sharp too
        {720, 1280, 1440, 2560, true},   // twice over
        {591, 1280, 1170, 2532, true},   // a DPR 3 phone, 390 x 844: x 1.98
        {576, 1280, 1080, 2400, false},  // x 1.875: every eighth pixel would be narrower
        {720, 1280, 1080, 1920, false},  // x 1.5
        {720, 1280, 1440, 2400, false},  // whole one way only
        {720, 1280, 360, 640, false},    // shown smaller: the blend averages what is dropped
        {720, 1280, 2160, 3860, true},   // three times over, within a fiftieth
        {0, 0, 720, 1280, false},        // nothing drawn
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktop::StretchesWhole(c.w, c.h, c.sw, c.sh), c.whole)
            << c.w << "x" << c.h << " over " << c.sw << "x" << c.sh;
}

// ---- Drawing the game (needs a display: the test command runs these under Xvfb) ----

struct Picture2D {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Pixel at screen coordinates (y up, as the game's screen points are).
    const std::uint8_t* At(Vector2 screen) const {
        const int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
        const int y = std::clamp(height - 1 - static_cast<int>(screen.y), 0, height - 1);
        return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
    // How many pixels differ from the other picture by more than a little, in a box of
    // radius r around a screen point.
    int Differences(const Picture2D& other, Vector2 p, int r) const {
        int n = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const Vector2 q = p + Vector2(dx, dy);
                const std::uint8_t* a = At(q);
                const std::uint8_t* b = other.At(q);
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30) ++n;
            }
        return n;
    }
    // The screen rectangle (y up) of the pixels that differ from the other picture by more than
    // a little; empty when none do.
    Rect Changed(const Picture2D& other) const {
        int x0 = width, y0 = height, x1 = -1, y1 = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                const std::uint8_t* a = rgba.data() + i;
                const std::uint8_t* b = other.rgba.data() + i;
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 30)
                    continue;
                const int up = height - 1 - y;
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, up), y1 = std::max(y1, up);
            }
        if (x1 < 0) return {};
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                static_cast<float>(y1 - y0 + 1)};
    }
};

class DrawnGame : public GameFixture {
protected:
    // Past the first tutorial, whose hand would lie over the items these pictures look for.
    void Prepare(KeyValueStore& store) override { ReturningPlayer(store); }
    void SetUp() override {
        EQ_NEED_DRAWING();
        GameFixture::SetUp();
    }
    Picture2D Draw() {
        Picture2D p;
        desktop::Renderer& r = *SharedGl().renderer;
        EXPECT_TRUE(r.DrawOffscreen(*world));
        EXPECT_TRUE(r.ReadOffscreen(p.rgba, p.width, p.height));
        return p;
    }
};

TEST_F(DrawnGame, ALevelInPlayShowsSkyBalanceAndItemsWhereTheCameraSeesThem) {
    PlayAndSettle();
    Item* a = SlotItem(0);
    Item* b = SlotItem(1);
    ASSERT_TRUE(a && b);
    DragToPlate(*a, left());
    Seconds(1.5);
    const Picture2D full = Draw();
    ASSERT_EQ(full.width, 720);
    ASSERT_EQ(full.height, 1280);

    // Not a blank frame: many colours, neither black nor white overall.
    std::set<std::uint32_t> colours;
    double sum = 0;
    for (size_t i = 0; i < full.rgba.size(); i += 4 * 97) {
        colours.insert(full.rgba[i] << 16 | full.rgba[i + 1] << 8 | full.rgba[i + 2]);
        sum += full.rgba[i] + full.rgba[i + 1] + full.rgba[i + 2];
    }
    EXPECT_GT(colours.size(), 200u);
    const double mean = sum / (3.0 * static_cast<double>(full.rgba.size() / (4 * 97)));
    EXPECT_GT(mean, 40);
    EXPECT_LT(mean, 235);

    // The sky: the top of the screen has the first theme's blue cast.
    const std::uint8_t* sky = full.At({360, 1270});
    EXPECT_GT(sky[2], sky[0] + 20) << "top of the screen is not sky blue";

    // The balance and the items are drawn where the camera projects them: hiding each makes
    // a difference there, and only there.
    struct Shown {
        const char* what;
        GameObject* object;
        Vector2 where;
    };
    const Shown shown[] = {
        {"beam", &balance().gameObject(), ScreenOf(balance().transform().position())},
        {"item on the left plate", &a->gameObject(), ScreenOf(*a)},
        {"item in the slot row", &b->gameObject(), ScreenOf(*b)},
    };
    for (const Shown& s : shown) {
        s.object->SetActive(false);
        const Picture2D without = Draw();
        s.object->SetActive(true);
        EXPECT_GT(full.Differences(without, s.where, 6), 60) << s.what << " is not drawn there";
        EXPECT_EQ(full.Differences(without, {20, 640}, 6), 0) << s.what << " changed a far corner";
    }
}

TEST_F(DrawnGame, OnEveryPhoneShapeTheRowAndPlatesAreDrawnWholeWhereAFingerFindsThem) {
    // What a picture shows is where a press picks and a drop lands, on the reference shape and
    // on phones taller than it (1080 x 2340 as the game draws it under its height cap, and the
    // browser's 390 x 844), where the view keeps its width and grows in height.
    const std::pair<int, int> screens[] = {{720, 1280}, {591, 1280}, {390, 844}};
    for (const auto& [w, h] : screens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        level().OnResetEvent.Invoke();
        world->device().screenWidth = w;
        world->device().screenHeight = h;
        profile().PlayingLevel = 5;  // three items in the row
        level().LoadNewLevel();
        PlayAndSettle();
        const Picture2D full = Draw();
        ASSERT_EQ(full.width, w);
        ASSERT_EQ(full.height, h);
        // Where something is drawn: the pixels that change when it is hidden.
        auto drawnAt = [&](GameObject& object) {
            object.SetActive(false);
            const Picture2D without = Draw();
            object.SetActive(true);
            return full.Changed(without);
        };
        // Drawn whole: clear of every edge of the screen.
        auto whole = [&](const Rect& r) {
            return r.width > 0 && r.x > 0 && r.y > 0 && r.x + r.width < w && r.y + r.height < h;
        };
        std::vector<Item*> row;
        for (const Slot* slot : slots().slots)
            if (slot->item) row.push_back(slot->item);
        ASSERT_EQ(row.size(), 3u);
        std::vector<Rect> items;
        for (Item* item : row) {
            items.push_back(drawnAt(item->gameObject()));
            EXPECT_TRUE(whole(items.back()))
                << item->gameObject().name() << " drawn at x " << items.back().x << ".."
                << items.back().x + items.back().width << ", y " << items.back().y << ".."
                << items.back().y + items.back().height;
        }
        const Rect plate = drawnAt(left().gameObject());
        const Rect other = drawnAt(right().gameObject());
        EXPECT_TRUE(whole(plate)) << "left plate drawn at x " << plate.x << ".."
                                  << plate.x + plate.width;
        EXPECT_TRUE(whole(other)) << "right plate drawn at x " << other.x << ".."
                                  << other.x + other.width;

        // The camera's ray through the middle of each drawn item meets that item's collider,
        // and a finger pressed there and let go on the middle of the drawn left plate lands it.
        for (size_t i = 0; i < row.size(); ++i) {
            const Vector2 at = items[i].center();
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(camera().ScreenPointToRay({at.x, at.y, 0}), hit,
                                         Physics::Infinity, controller().ITEM_LAYER))
                << row[i]->gameObject().name();
            EXPECT_EQ(Cache::GetItem(hit.collider), row[i]) << row[i]->gameObject().name();
        }
        const Vector2 from = items[0].center(), to = plate.center();
        backend->Press(from);
        backend->Frame();
        EXPECT_EQ(controller().heldItem(), row[0]);
        for (int i = 1; i <= 4; ++i) {
            backend->Move(from + (to - from) * (i / 4.0f));
            backend->Frame();
        }
        backend->Release(to);
        Seconds(1.5);
        EXPECT_TRUE(Landed(left(), row[0]));
    }
}

TEST_F(DrawnGame, AfterTheWarmUpANewThemeUploadsNothingWhenItIsDrawn) {
    desktop::Renderer& r = *SharedGl().renderer;
    int calls = 0;
    while (!r.WarmUp(*world, 0)) ++calls;  // no time given: still one picture a call
    EXPECT_GT(calls, 50) << "one picture a call";
    EXPECT_TRUE(r.WarmUp(*world, 0)) << "stays warm";

    const int warm = r.uploads();
    backdrop().ChangeBG(7);
    Seconds(0.5);
    Draw();
    EXPECT_EQ(r.uploads(), warm) << "the new landscape and clouds were ready";
}

// What a lost context does to the GL objects: every one of them is gone (here their names are
// deleted, and may be handed out again).
void KillEveryGlObject() {
    for (GLuint id = 1; id < 8192; ++id) {
        if (glIsTexture(id)) glDeleteTextures(1, &id);
        if (glIsBuffer(id)) glDeleteBuffers(1, &id);
        if (glIsFramebuffer(id)) glDeleteFramebuffers(1, &id);
        if (glIsRenderbuffer(id)) glDeleteRenderbuffers(1, &id);
        if (glIsProgram(id)) glDeleteProgram(id);
    }
}

// A browser drops the WebGL context and gives it back: every owner of a GL object (shaders,
// shape buffers, the batch's buffer, pictures, the font atlas, the offscreen target) rebuilds,
// and the same state draws the same frame, text and pop-up included. An owner that kept a
// dead name would draw flat colour or nothing there.
TEST_F(DrawnGame, AContextLostAndGivenBackDrawsTheSameFrameAgain) {
    PlayAndSettle();
    Item* a = SlotItem(0);
    ASSERT_TRUE(a);
    DragToPlate(*a, left());
    Seconds(1.5);
    desktop::Renderer& r = *SharedGl().renderer;
    for (const bool popup : {false, true}) {
        if (popup) {
            ASSERT_TRUE(Tap("SettingButton"));
            Seconds(1.0);
        }
        const Picture2D before = Draw();
        r.ContextLost();
        KillEveryGlObject();
        std::string error;
        ASSERT_TRUE(r.ContextRestored(error)) << error;
        const Picture2D after = Draw();
        ASSERT_EQ(after.rgba.size(), before.rgba.size());
        const Rect changed = before.Changed(after);
        EXPECT_TRUE(changed.width == 0 && changed.height == 0)
            << (popup ? "over the settings" : "in a level") << ": differs in " << changed.x << ","
            << changed.y << " " << changed.width << "x" << changed.height;
    }
}

// A pop-up over the menu: the items bob in the row, the hint pulses and the chest's cards turn
// behind and over its dimmer. The picture kept behind it, brought up to date where things
// moved, draws every frame as drawing it whole does, at a fraction of the pixels.
TEST_F(DrawnGame, APictureKeptBehindAPopUpDrawsWhatDrawingItWholeDraws) {
    desktop::Renderer& r = *SharedGl().renderer;
    r.CountPixels(true);
    ui().OpenUI(UI_ID::Chest);
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        if (frame % 30 != 29) {
            Draw();
            continue;
        }
        const Picture2D kept = Draw();
        const double keptScreens = r.stats().screens;
        r.KeepBehind(false);
        const Picture2D whole = Draw();
        const double wholeScreens = r.stats().screens;
        r.KeepBehind(true);
        EXPECT_LT(keptScreens, wholeScreens * 0.7) << "frame " << frame << ": not kept";
        ASSERT_EQ(kept.rgba.size(), whole.rgba.size());
        EXPECT_TRUE(kept.rgba == whole.rgba)
            << "frame " << frame << ": differs in " << kept.Changed(whole).width << " x "
            << kept.Changed(whole).height << " at " << kept.Changed(whole).x << ", "
            << kept.Changed(whole).y;
    }
    r.CountPixels(false);
}

TEST_F(DrawnGame, ImagesAndTextOnTheCanvasAreDrawnInTheirRectsOverTheScene) {
    GameObject* canvas = world->Find("Canvas");
    ASSERT_TRUE(canvas);
    const Picture2D before = Draw();
    GameObject& panel = world->CreateObject("Panel", &canvas->transform());
    auto& rt = RectTransform::Of(panel);
    rt.SetAnchorPoint({0.5f, 0.5f}, {200, 100});
    // Placed with a depth, as a label that follows an item is: the canvas draws it all the same.
    panel.transform().SetLocalPosition({0, 0, 14});
    auto& image = panel.AddComponent<Image>();
    image.color = Color(1, 0, 0, 1);
    GameObject& label = world->CreateObject("Label", &panel.transform());
    RectTransform::Of(label).Stretch();
    auto& text = label.AddComponent<Text>();
    text.text = "Equipoise";
    text.color = Color::white();
    text.fontSize = 40;
    Frames(1);
    const Picture2D after = Draw();
    // The panel covers the middle of the screen in red; the label puts white pixels in it.
    const std::uint8_t* edge = after.At({360 - 95, 640 - 45});
    EXPECT_GT(edge[0], 200);
    EXPECT_LT(edge[1], 40);
    int white = 0;
    for (int x = 300; x < 420; ++x)
        if (after.At({static_cast<float>(x), 640})[1] > 200) ++white;
    EXPECT_GT(white, 5) << "no letters drawn across the label";
    // Outside the rect nothing changed.
    EXPECT_EQ(after.Differences(before, {360, 640 + 80}, 5), 0);
    EXPECT_EQ(after.Differences(before, {360 + 130, 640}, 5), 0);

    // A half-filled bar from the left draws only its left half.
    image.type = Image::Type::Filled;
    image.fillAmount = 0.5f;
    text.text.clear();
    Frames(1);
    const Picture2D half = Draw();
    EXPECT_GT(half.At({360 - 50, 640})[0], 200);
    EXPECT_EQ(half.Differences(before, {360 + 50, 640}, 5), 0);
}

// The loading screen, drawn from its first frames at every phone shape: the sky over the whole
// screen, the game's name in white outlined in ink, the balance's brass, each inside the screen
// and neither over the other.
TEST(LoadingScreen, DrawsTheNameAndTheBalanceOnTheSkyAtEveryShape) {
    EQ_NEED_DRAWING();
    Gl& gl = SharedGl();
    // 9:16, 9:19.5 and 9:21 as the game draws them under its height cap.
    const std::pair<int, int> screens[] = {{720, 1280}, {591, 1280}, {548, 1280}};
    for (const auto& [w, h] : screens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        World world;
        world.device().screenWidth = w;
        world.device().screenHeight = h;
        RegisterGameScenes(world);
        world.LoadScene(kLoadingSceneIndex);
        for (int i = 0; i < 3; ++i) world.Step(1 / 60.f);
        ASSERT_EQ(world.activeScene().name, "Loading") << "still waiting";
        Picture2D p;
        ASSERT_TRUE(gl.renderer->DrawOffscreen(world));
        ASSERT_TRUE(gl.renderer->ReadOffscreen(p.rgba, p.width, p.height));
        ASSERT_EQ(p.width, w);

        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        for (Vector2 corner :
             {Vector2(2, 2), Vector2(fw - 3, 2), Vector2(2, fh - 3), Vector2(fw - 3, fh - 3)}) {
            const std::uint8_t* c = p.At(corner);
            EXPECT_GT(c[2], c[0] + 40) << "sky blue at " << corner.x << "," << corner.y;
        }
        // The screen rect (y up) of a laid-out object.
        auto rectOf = [&](const char* name) {
            GameObject* go = world.Find(name);
            EXPECT_TRUE(go) << name;
            Vector3 c[4];
            RectTransform::Of(*go).GetWorldCorners(c);
            return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
        };
        // Pixels in a rect that pass a test of their colour.
        auto count = [&](Rect r, auto test) {
            int n = 0;
            for (float y = r.y; y < r.y + r.height; y += 2)
                for (float x = r.x; x < r.x + r.width; x += 2)
                    if (test(p.At({x, y}))) ++n;
            return n;
        };
        const Rect title = rectOf("Title"), balance = rectOf("Balance");
        for (const Rect& r : {title, balance}) {
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.width, fw);
        }
        EXPECT_GT(title.y, balance.y + balance.height - 1) << "the name stands over the balance";
        const auto white = [](const std::uint8_t* c) {
            return c[0] > 235 && c[1] > 235 && c[2] > 235;
        };
        const auto ink = [](const std::uint8_t* c) { return c[0] < 90 && c[1] < 80 && c[2] < 110; };
        const auto brass = [](const std::uint8_t* c) {
            return c[0] > 200 && c[1] > 150 && c[2] < 120;
        };
        EXPECT_GT(count(title, white), 300) << "the name's letters";
        EXPECT_GT(count(title, ink), 300) << "their outline";
        EXPECT_EQ(count(title, brass), 0);
        EXPECT_GT(count(balance, brass), 500) << "the balance's brass";
        EXPECT_GT(count(balance, ink), 200) << "its outline";
    }
}

}  // namespace
}  // namespace eq::test
