// Every message and label reads at a glance: on frames drawn as the browser's 390 x 844 phone
// page draws them (a 591 x 1280 buffer), each text's fill is measured against what surrounds its
// strokes on the drawn frame — its outline, its plate, or the scene where it has neither — and
// must stand out from it by a contrast of at least 4.5:1 (the WCAG ratio of relative
// luminances).
//
//   fill     the pixels of the frame within a little of the text's own colour
//   around   the pixels 2 pixels from the nearest fill pixel (just past the anti-aliased edge):
//            what the eye sets the strokes against
//   contrast (L(fill) + 0.05) / (L(around, its median) + 0.05), the other way round for a dark
//            text
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SimplePool.h"
#include "desktop/SharedGl.h"
#include "platform/UiWalk.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/Renderer.h"
#include "support/ScreenWalk.h"
#include "ui/screens/UI_Challenge.h"
#include "ui/screens/UI_MainMenu.h"

namespace eq::test {
namespace {

float Channel(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Luminance(float r, float g, float b) {
    return 0.2126f * Channel(r) + 0.7152f * Channel(g) + 0.0722f * Channel(b);
}

constexpr float kLeast = 4.5f;

class ContrastTest : public ScreenWalk {
protected:
    void Prepare(KeyValueStore& store) override {
        ReturningPlayer(store).TutorialShown(2).Level(13).Stars(9);
        world->device().screenWidth = 591;
        world->device().screenHeight = 1280;
    }
    void SetUp() override {
        EQ_NEED_DRAWING();
        ScreenWalk::SetUp();
    }

    // The contrast of every shown text on the frame drawn now that belongs to the screen on
    // top (or, over the menu and a level, to the HUD and the messages too): "where: text ratio"
    // for each under the least. What a pop-up's dimmer covers is not read.
    void Check(const std::string& where) {
        const UI_Canvas* top = ui().BackTopUI();
        const bool base = top && top->IsBase();
        desktop::Renderer& r = *SharedGl().renderer;
        ASSERT_TRUE(r.DrawOffscreen(*world));
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(r.ReadOffscreen(rgba, w, h));
        UiWalk::ForEach(*world, [&](const UiNode& n) {
            if (n.alpha <= 0.9f) return false;  // a text mid-fade is not read yet
            if (!n.text || n.text->text.empty() || !n.rectTransform) return true;
            const Transform& t = n.gameObject->transform();
            const bool onTop = top && t.IsChildOf(top->transform());
            const bool overAll =
                base && !t.IsChildOf(ui().CanvasParentTF->gameObject().transform());
            if (!onTop && !overAll) return true;
            const float ratio = Contrast(n, rgba, w, h);
            ++measured_;
            if (ratio > 0 && ratio < kLeast)
                ADD_FAILURE() << where << ": \"" << n.text->text << "\" (" << n.gameObject->name()
                              << ") " << ratio << ":1";
            return true;
        });
    }

    // The text's contrast on the frame, or 0 when too little of its fill is seen to measure.
    static float Contrast(const UiNode& n, const std::vector<std::uint8_t>& rgba, int w, int h) {
        // The text's box on the screen, a little larger for the outline and plate.
        Vector3 c[4];
        const Rect& rc = n.rect;
        const Vector3 local[2] = {{rc.x, rc.y, 0}, {rc.x + rc.width, rc.y + rc.height, 0}};
        for (int i = 0; i < 2; ++i) c[i] = Vector3(n.world * glm::vec4(local[i], 1));
        // Fill is looked for inside the text's rect only (a white panel beside a button is
        // not its caption); what is around may reach a little past it.
        constexpr int kPast = 4;
        const int rx0 = static_cast<int>(std::min(c[0].x, c[1].x));
        const int rx1 = static_cast<int>(std::max(c[0].x, c[1].x));
        const int ry0 = static_cast<int>(std::min(c[0].y, c[1].y));
        const int ry1 = static_cast<int>(std::max(c[0].y, c[1].y));
        const int x0 = std::max(0, rx0 - kPast), x1 = std::min(w - 1, rx1 + kPast);
        const int y0 = std::max(0, ry0 - kPast), y1 = std::min(h - 1, ry1 + kPast);
        if (x1 <= x0 || y1 <= y0) return 0;
        const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
        const Color fillColor = n.text->color;
        auto at = [&](int x, int y) {  // y up, as the screen
            return rgba.data() + (static_cast<size_t>(h - 1 - y) * w + x) * 4;
        };
        std::vector<int> dist(static_cast<size_t>(bw) * bh, 99);
        int fills = 0;
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                const std::uint8_t* p = at(x0 + x, y0 + y);
                const float d = std::abs(p[0] / 255.0f - fillColor.r) +
                                std::abs(p[1] / 255.0f - fillColor.g) +
                                std::abs(p[2] / 255.0f - fillColor.b);
                const int sx = x0 + x, sy = y0 + y;
                const bool inRect = sx >= rx0 && sx <= rx1 && sy >= ry0 && sy <= ry1;
                if (inRect && d < 0.12f) {
                    dist[static_cast<size_t>(y) * bw + x] = 0;
                    ++fills;
                }
            }
        if (fills < 12) return 0;
        // Chebyshev distance to the nearest fill pixel, up to 3.
        for (int pass = 1; pass <= 3; ++pass)
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x) {
                    int& d = dist[static_cast<size_t>(y) * bw + x];
                    if (d <= pass) continue;
                    for (int dy = -1; dy <= 1 && d > pass; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int xx = x + dx, yy = y + dy;
                            if (xx < 0 || yy < 0 || xx >= bw || yy >= bh) continue;
                            if (dist[static_cast<size_t>(yy) * bw + xx] == pass - 1) {
                                d = pass;
                                break;
                            }
                        }
                }
        std::vector<float> around;
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                const int d = dist[static_cast<size_t>(y) * bw + x];
                if (d != 2) continue;
                const std::uint8_t* p = at(x0 + x, y0 + y);
                around.push_back(Luminance(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f));
            }
        if (around.empty()) return 0;
        std::sort(around.begin(), around.end());
        const float fill = Luminance(fillColor.r, fillColor.g, fillColor.b);
        const bool lightText = fill > 0.18f;
        // What most of the surround is: the neighbouring strokes, the field's soft outer edge
        // and the corners a stroke turns do not decide it.
        const float bg = around[static_cast<size_t>((around.size() - 1) / 2)];
        return lightText ? (fill + 0.05f) / (bg + 0.05f) : (bg + 0.05f) / (fill + 0.05f);
    }

    int measured_ = 0;
};

TEST_F(ContrastTest, EveryMessageAndLabelStandsOutFromWhatIsAroundIt) {
    if (ui().IsOpenedUI(UI_ID::Event)) ui().GetUI(UI_ID::Event)->Close();
    Seconds(0.5);
    Check("menu");

    // The floating messages, over the grass and the sky of the menu's scene.
    for (const std::string& mess :
         {std::string("LOCKED!!!"), UI_MainMenu::NeedStarsMess(1), UI_Challenge::LockedMess(30)}) {
        UI_Mess::Show(level().uiMess, mess);
        Frames(3);
        Check("message");
        SimplePool::CollectAll();
    }

    // The screens' own labels and captions, on their panels and buttons.
    WalkPopUps([&](UI_ID, const std::string& name) { Check(name); });

    PlayAndSettle();
    Pool::ShowWeight();
    Frames(2);
    Check("gameplay");
    EXPECT_GT(measured_, 10) << "the walk measured the texts";
}

}  // namespace
}  // namespace eq::test
