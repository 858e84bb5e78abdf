// The painted pictures: every name the game uses is painted at its size, landscapes leave the
// sky open, sliced pictures stretch cleanly, skin icons show their own models; and the painter
// itself: anti-aliased edges, straight-alpha blending, shapes clipped at the picture's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "scenes/content/ModelPortrait.h"
#include "scenes/content/PicturePainter.h"
#include "scenes/content/Pictures.h"
#include "scenes/content/SkinModels.h"
#include "scenes/content/Themes.h"

namespace eq {
namespace {

using content::PicturePainter;
using Shape = PicturePainter::Shape;
using Paint = PicturePainter::Paint;

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

int AlphaAt(const Picture& p, int x, int y) {
    return p.pixel(x, y)[3];
}

// ---- Every picture, painted once for the suite ----

class PicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        resources_ = std::make_unique<Resources>(".");
        content::RegisterPictures(*resources_);
    }
    static void TearDownTestSuite() { resources_.reset(); }
    static const Picture& Load(const std::string& name) {
        const Picture* p = resources_->LoadPicture(name);
        EXPECT_NE(p, nullptr) << name;
        static const Picture none;
        return p ? *p : none;
    }
    static std::vector<std::string> Everything() {
        std::vector<std::string> names = content::PictureNames();
        names.insert(names.end(), content::KitPictureNames().begin(),
                     content::KitPictureNames().end());
        names.push_back("BG/Sky");
        names.push_back("UI/Magnifier_Badge");
        return names;
    }
    static std::unique_ptr<Resources> resources_;
};
std::unique_ptr<Resources> PicturesTest::resources_;

TEST_F(PicturesTest, EveryNameIsPaintedAtItsSizeAndShowsSomething) {
    struct Size {
        const char* name;
        int w, h;
    };
    // Pictures whose size differs from their group's.
    const Size special[] = {{"BG/Sky", 16, 256},     {"UI/Magnifier_Badge", 128, 60},
                            {"UI/Bar_Back", 96, 48}, {"UI/Bar_Fill", 96, 48},
                            {"UI/White", 8, 8},      {"UI/Notice", 64, 64},
                            {"UI/Ribbon", 256, 96}};
    for (const std::string& name : Everything()) {
        const Picture& p = Load(name);
        int w = 128, h = 128;
        if (StartsWith(name, "BG/")) w = 640, h = 256;
        if (StartsWith(name, "Cloud/")) w = 256, h = 144;
        if (StartsWith(name, "Skin/")) w = h = 160;
        for (const Size& s : special)
            if (name == s.name) w = s.w, h = s.h;
        EXPECT_EQ(p.name, name);
        EXPECT_EQ(p.width, w) << name;
        EXPECT_EQ(p.height, h) << name;
        ASSERT_EQ(p.rgba.size(), static_cast<size_t>(p.width * p.height * 4)) << name;
        bool shows = false;
        for (size_t i = 3; i < p.rgba.size() && !shows; i += 4) shows = p.rgba[i] > 0;
        EXPECT_TRUE(shows) << name << " is fully transparent";
    }
}

TEST_F(PicturesTest, TheKitHasWhatTheScreensNeedAndNoGems) {
    const std::set<std::string> kit(content::KitPictureNames().begin(),
                                    content::KitPictureNames().end());
    for (const char* name :
         {"UI/Coin",         "UI/Star",     "UI/Panel",    "UI/Panel_Dark", "UI/Button",
          "UI/Button_Round", "UI/Bar_Back", "UI/Bar_Fill", "UI/White",      "UI/Settings",
          "UI/Home",         "UI/Retry",    "UI/Skip",     "UI/Magnifier",  "UI/Video",
          "UI/Lock",         "UI/Check",    "UI/Close",    "UI/Sound_On",   "UI/Sound_Off",
          "UI/Shop",         "UI/Chest",    "UI/Gift",     "UI/Calendar",   "UI/Notice",
          "UI/Hand",         "UI/Ribbon",   "UI/Glow",     "UI/Trophy",     "UI/Crown"})
        EXPECT_TRUE(kit.count(name)) << name;
    for (const std::string& name : kit) EXPECT_EQ(name.find("Gem"), std::string::npos) << name;
    // One currency, one picture: the coin that flies to the counter is the counter's icon and
    // every price's and prize's picture; there is no second money picture.
    EXPECT_FALSE(kit.count("UI/Cash")) << "banknotes would be a second currency";
    EXPECT_EQ(kit.size(), content::KitPictureNames().size()) << "a name is listed twice";
}

TEST_F(PicturesTest, LandscapesLeaveTheSkyOpenAndReachTheBottom) {
    for (const content::ThemeInfo& theme : content::Themes()) {
        const Picture& p = Load(theme.bgSpr);
        if (p.empty()) continue;
        int topRow = 0, bottomRow = 255;
        for (int x = 0; x < p.width; ++x) {
            topRow = std::max(topRow, AlphaAt(p, x, 0));
            bottomRow = std::min(bottomRow, AlphaAt(p, x, p.height - 1));
        }
        EXPECT_EQ(topRow, 0) << theme.bgSpr << ": the tinted sky must show at the top";
        EXPECT_EQ(bottomRow, 255) << theme.bgSpr << ": the ground must reach the bottom";
    }
}

// A cloud or an icon floats on its own: a shape cut by the picture's edge would show there as a
// hard straight line.
TEST_F(PicturesTest, FloatingPicturesFadeOutBeforeTheirEdges) {
    for (const std::string& name : Everything()) {
        if (!StartsWith(name, "Cloud/") && !StartsWith(name, "Skin/")) continue;
        const Picture& p = Load(name);
        int edge = 0;
        for (int x = 0; x < p.width; ++x)
            edge = std::max({edge, AlphaAt(p, x, 0), AlphaAt(p, x, p.height - 1)});
        for (int y = 0; y < p.height; ++y)
            edge = std::max({edge, AlphaAt(p, 0, y), AlphaAt(p, p.width - 1, y)});
        EXPECT_LE(edge, 2) << name;
    }
}

TEST_F(PicturesTest, SkyIsOpaqueAndLightensTowardsTheHorizon) {
    const Picture& sky = Load("BG/Sky");
    for (size_t i = 3; i < sky.rgba.size(); i += 4) ASSERT_EQ(sky.rgba[i], 255);
    const std::uint8_t* top = sky.pixel(0, 0);
    const std::uint8_t* bottom = sky.pixel(0, sky.height - 1);
    EXPECT_GE(bottom[0], 245);  // white-ish at the horizon, so the tint shows true
    for (int c = 0; c < 3; ++c) {
        EXPECT_LT(top[c], bottom[c]);
        EXPECT_GT(top[c], 160);  // only slightly darker, never grey
    }
}

// A sliced picture stretches its middle: the borders fit, every row is one colour across the
// middle columns, and the outline does not change down the middle rows.
TEST_F(PicturesTest, SlicedPicturesStretchWithoutSeams) {
    std::set<std::string> sliced;
    for (const std::string& name : Everything()) {
        const Picture& p = Load(name);
        const int* b = p.border;  // left, bottom, right, top
        if (!b[0] && !b[1] && !b[2] && !b[3]) continue;
        sliced.insert(name);
        for (int i = 0; i < 4; ++i) EXPECT_GE(b[i], 0) << name;
        ASSERT_LT(b[0] + b[2], p.width) << name;
        ASSERT_LE(b[1] + b[3], p.height) << name;
        // A picture without fixed edges along one axis simply scales along it.
        const bool acrossFixed = b[0] || b[2], downFixed = b[1] || b[3];
        for (int y = 0; y < p.height && acrossFixed; ++y)
            for (int x = b[0] + 1; x < p.width - b[2]; ++x)
                for (int c = 0; c < 4; ++c)
                    ASSERT_NEAR(p.pixel(x, y)[c], p.pixel(b[0], y)[c], 2)
                        << name << " at " << x << "," << y;
        for (int y = b[3] + 1; y < p.height - b[1] && downFixed; ++y)
            for (int x = 0; x < p.width; ++x)
                ASSERT_NEAR(AlphaAt(p, x, y), AlphaAt(p, x, b[3]), 2)
                    << name << " at " << x << "," << y;
    }
    for (const char* name : {"UI/Panel", "UI/Panel_Dark", "UI/Button", "UI/Bar_Back", "UI/Bar_Fill",
                             "UI/Ribbon", "UI/Magnifier_Badge"})
        EXPECT_TRUE(sliced.count(name)) << name << " should stretch as a panel";
}

TEST_F(PicturesTest, EachSkinIconIsItsOwn) {
    std::vector<std::string> icons;
    for (const content::SkinInfo& s : content::ScaleSkins()) icons.push_back(s.avatar);
    for (const content::SkinInfo& s : content::RootSkins()) icons.push_back(s.avatar);
    for (size_t i = 0; i < icons.size(); ++i)
        for (size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_NE(Load(icons[i]).rgba, Load(icons[j]).rgba) << icons[i] << " " << icons[j];
}

// Nothing in a painter draws on a random source or state left from an earlier picture.
TEST_F(PicturesTest, PaintingAgainGivesTheSamePicture) {
    Resources again(".");
    content::RegisterPictures(again);
    for (const char* name : {"BG/Jungle", "Cloud/Star_2", "Skin/Root_3", "UI/Coin"})
        EXPECT_EQ(again.LoadPicture(name)->rgba, Load(name).rgba) << name;
}

// A skin icon builds its model in a world of its own; the running one must stay current.
TEST(PicturesInWorld, PaintingASkinIconKeepsTheRunningWorld) {
    World world;
    content::RegisterPictures(world.resources());
    const size_t objects = world.objectCount();
    ASSERT_NE(world.resources().LoadPicture(content::ScaleSkins()[2].avatar), nullptr);
    EXPECT_EQ(World::CurrentOrNull(), &world);
    EXPECT_EQ(world.objectCount(), objects);
}

// ---- The portrait of a model ----

TEST(ModelPortrait, PaintsTheModelFittedAndLitOverATransparentPicture) {
    World world;
    GameObject& root = world.CreateObject("Model");
    GameObject& box = root.CreateChild("Box");
    box.AddComponent<MeshRenderer>(PrimitiveMesh::Cube, Material{"Red", Color(0.9f, 0.1f, 0.1f)});
    // A blue lid laid flush on the box's top face: made later, it shows over the box's top.
    GameObject& lid = root.CreateChild("Lid");
    lid.transform().SetLocalPosition({0, 0.45f, 0});
    lid.transform().SetLocalScale({1, 0.1f, 1});
    lid.AddComponent<MeshRenderer>(PrimitiveMesh::Cube, Material{"Blue", Color(0.1f, 0.2f, 0.9f)});
    Picture p("", 64, 64);
    content::PortraitView view;
    view.shadow = false;
    content::PaintModelPortrait(root, view, p);

    EXPECT_EQ(AlphaAt(p, 0, 0), 0);
    EXPECT_EQ(AlphaAt(p, 63, 63), 0);
    const std::uint8_t* middle = p.pixel(32, 40);
    EXPECT_EQ(middle[3], 255);
    EXPECT_GT(middle[0], 2 * middle[2]) << "the box's side is red";
    // The lid's top is the highest part of the picture, seen from above: blue.
    int firstRow = 0;
    while (firstRow < 64 && AlphaAt(p, 32, firstRow) < 255) ++firstRow;
    const std::uint8_t* top = p.pixel(32, firstRow + 3);
    EXPECT_GT(top[2], 2 * top[0]) << "the lid shows over the box";
    // The model fills the picture inside the margin on its wider side.
    int left = 64, right = -1;
    for (int x = 0; x < 64; ++x)
        if (AlphaAt(p, x, 40) > 0) left = std::min(left, x), right = std::max(right, x);
    EXPECT_GE(right - left, 48);
}

TEST(ModelPortrait, AnEmptyModelLeavesThePictureAlone) {
    World world;
    GameObject& root = world.CreateObject("Nothing");
    Picture p("", 16, 16);
    content::PaintModelPortrait(root, {}, p);
    EXPECT_TRUE(std::all_of(p.rgba.begin(), p.rgba.end(), [](std::uint8_t v) { return v == 0; }));
}

// ---- The painter ----

TEST(PicturePainter, EdgesAreAntiAliasedAndCoverTheShapesArea) {
    Picture p("", 32, 32);
    PicturePainter painter(p);
    painter.Fill(Shape::Circle({16, 16}, 10), Color::white());
    EXPECT_EQ(AlphaAt(p, 16, 16), 255);
    EXPECT_EQ(AlphaAt(p, 1, 1), 0);
    int partial = 0;
    double covered = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int a = AlphaAt(p, x, y);
            partial += a > 0 && a < 255;
            covered += a / 255.0;
        }
    EXPECT_GT(partial, 40);   // about the circumference: every edge pixel is partial
    EXPECT_LT(partial, 100);  // and the ramp is one pixel wide, not a blur
    EXPECT_NEAR(covered, 3.14159 * 100, 3.0);
}

TEST(PicturePainter, AFeatherWidensTheEdgeIntoARamp) {
    auto partialPixels = [](float feather) {
        Picture p("", 48, 48);
        PicturePainter(p).Fill(Shape::Box({12, 12}, {36, 36}, 4), Color::white(), feather);
        int n = 0;
        for (size_t i = 3; i < p.rgba.size(); i += 4) n += p.rgba[i] > 0 && p.rgba[i] < 255;
        return n;
    };
    EXPECT_GT(partialPixels(6), 3 * partialPixels(0));
}

TEST(PicturePainter, BlendingIsSourceOverInStraightAlpha) {
    Picture p("", 1, 1);
    std::uint8_t* px = p.pixel(0, 0);
    // Over a transparent pixel the colour stays exactly the source's.
    PicturePainter::Blend(px, Color(1, 0, 0, 0.5f), 1);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[3], 128);
    // Half blue over half red: alpha 0.75, colour two thirds blue.
    PicturePainter::Blend(px, Color(0, 0, 1, 1), 0.5f);
    EXPECT_NEAR(px[3], 191, 1);
    EXPECT_NEAR(px[0], 85, 1);
    EXPECT_NEAR(px[2], 170, 1);
    // Over an opaque pixel it is a plain mix and stays opaque.
    Picture q("", 1, 1);
    PicturePainter(q).Clear(Color(1, 1, 1, 1));
    PicturePainter::Blend(q.pixel(0, 0), Color(0, 0, 0, 1), 0.25f);
    EXPECT_EQ(q.pixel(0, 0)[3], 255);
    EXPECT_NEAR(q.pixel(0, 0)[0], 191, 1);
    // No coverage, no change.
    PicturePainter::Blend(q.pixel(0, 0), Color(1, 0, 0, 1), 0);
    EXPECT_NEAR(q.pixel(0, 0)[1], 191, 1);
}

// A shadow painted after its object goes under it: what is in front stays as it was.
TEST(PicturePainter, PaintingBehindKeepsWhatIsInFront) {
    Picture p("", 24, 8);
    PicturePainter painter(p);
    painter.Fill(Shape::Box({0, 0}, {8, 8}), Color(1, 0, 0, 1));         // opaque red
    painter.Fill(Shape::Box({8, 0}, {16, 8}), Color(1, 0, 0, 0.5f));     // half red
    painter.FillBehind(Shape::Box({0, 0}, {24, 8}), Color(0, 0, 1, 1));  // blue behind all
    const std::uint8_t* front = p.pixel(4, 4);
    EXPECT_EQ(front[0], 255);
    EXPECT_EQ(front[2], 0);
    const std::uint8_t* half = p.pixel(12, 4);  // red over blue, half and half
    EXPECT_EQ(half[3], 255);
    EXPECT_NEAR(half[0], 128, 1);
    EXPECT_NEAR(half[2], 127, 1);
    const std::uint8_t* bare = p.pixel(20, 4);
    EXPECT_EQ(bare[2], 255);
    EXPECT_EQ(bare[3], 255);
}

TEST(PicturePainter, GradientsFadeIntoTransparencyWithoutDarkening) {
    const Paint fade = Paint::Vertical(0, Color(1, 0.5f, 0, 1), 10, Color(0, 0, 0, 0));
    const Color mid = fade.At({3, 5});
    EXPECT_NEAR(mid.a, 0.5f, 1e-4f);
    EXPECT_NEAR(mid.r, 1, 1e-4f);
    EXPECT_NEAR(mid.g, 0.5f, 1e-4f);
    // Clamped beyond its ends.
    EXPECT_NEAR(fade.At({0, -20}).a, 1, 1e-4f);
    EXPECT_NEAR(fade.At({0, 99}).a, 0, 1e-4f);
    const Paint glow = Paint::Radial({0, 0}, 10, Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    EXPECT_NEAR(glow.At({6, 8}).a, 0, 1e-4f);  // at the radius
    EXPECT_NEAR(glow.At({3, 4}).a, 0.5f, 1e-4f);
}

TEST(PicturePainter, ShapesAreInsideWhereTheyShouldBe) {
    struct Case {
        const char* what;
        Shape shape;
        std::vector<Vector2> in, out;
    };
    const std::vector<Vector2> l = {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
    std::vector<Vector2> lBackwards(l.rbegin(), l.rend());
    const Case cases[] = {
        {"concave polygon", Shape::Polygon(l), {{2, 8}, {8, 2}}, {{8, 8}, {-1, 5}}},
        {"either winding", Shape::Polygon(lBackwards), {{2, 8}, {8, 2}}, {{8, 8}}},
        {"star", Shape::Star({0, 0}, 10, 4, 5), {{0, 0}, {0, -9}}, {{0, 9}, {11, 0}}},
        {"box corner rounded",
         Shape::Box({0, 0}, {10, 10}, 4),
         {{1.5f, 5}, {5, 5}},
         {{0.3f, 0.3f}}},
        {"capsule", Shape::Capsule({0, 0}, {10, 0}, 2), {{-1.5f, 0}, {5, 1.5f}}, {{5, 2.5f}}},
        {"arc sweeps clockwise from the right",
         Shape::Arc({0, 0}, 10, 1, 0, 90),
         {{10, 0.5f}, {0, 10}, {7.07f, 7.07f}},
         {{0, -10}, {-10, 0}, {0, 0}}},
        {"ring", Shape::Circle({0, 0}, 10) - Shape::Circle({0, 0}, 6), {{8, 0}}, {{0, 0}, {11, 0}}},
        {"union",
         Shape::Circle({0, 0}, 2) | Shape::Circle({10, 0}, 2),
         {{0, 0}, {10, 0}},
         {{5, 0}}},
        {"intersection", Shape::Circle({0, 0}, 6) & Shape::Circle({8, 0}, 6), {{4, 0}}, {{-3, 0}}},
        {"ridge",
         Shape::Ridge(0, 10, {5, 15}, 30),
         {{0, 10}, {10, 20}, {-50, 8}},
         {{10, 12}, {5, 40}}},
        {"moved", Shape::Circle({0, 0}, 2).Moved({5, 0}), {{5, 0}}, {{0, 0}}},
        {"turned a quarter", Shape::Box({0, -1}, {10, 1}).Turned(90, {0, 0}), {{0, 8}}, {{8, 0}}},
        {"scaled", Shape::Circle({2, 0}, 1).Scaled(3, {0, 0}), {{6, 2.5f}}, {{2, 0}}},
        {"mirrored", Shape::Circle({2, 0}, 1).Mirrored(0), {{-2, 0}}, {{2, 0}}},
        {"grown", Shape::Circle({0, 0}, 2).Grown(3), {{4.5f, 0}}, {{5.5f, 0}}},
        {"shell", Shape::Circle({0, 0}, 5).Shell(1), {{5.5f, 0}}, {{0, 0}, {6.5f, 0}}},
        {"ellipse", Shape::Ellipse({0, 0}, {10, 3}), {{9, 0}, {0, 2.5f}}, {{0, 4}, {10.5f, 0}}},
    };
    for (const Case& c : cases) {
        for (const Vector2& p : c.in)
            EXPECT_LT(c.shape.Distance(p), 0) << c.what << " in " << p.x << "," << p.y;
        for (const Vector2& p : c.out)
            EXPECT_GT(c.shape.Distance(p), 0) << c.what << " out " << p.x << "," << p.y;
    }
    EXPECT_GT(Shape().Distance({0, 0}), 0) << "an empty shape covers nothing";
}

// The sanitizer build catches a write outside the pixels; a wrap into the row above shows as
// paint on the opposite edge.
TEST(PicturePainter, ShapesAreClippedAtThePicturesEdges) {
    Picture p("", 16, 16);
    PicturePainter painter(p);
    painter.Fill(Shape::Circle({-4, 8}, 6), Color::white(), 3);       // over the left edge
    painter.Fill(Shape::Box({10, -30}, {40, 2}), Color::white());     // over the top right corner
    painter.Fill(Shape::Ridge(0, 4, {14, 14}, 100), Color::white());  // down past the bottom
    painter.Fill(Shape::Circle({-40, -40}, 5), Color::white());       // wholly outside
    EXPECT_GT(AlphaAt(p, 0, 8), 0);
    for (int y = 2; y < 14; ++y)
        EXPECT_EQ(AlphaAt(p, 15, y), 0) << "the left edge's paint wrapped round at row " << y;
    EXPECT_EQ(AlphaAt(p, 15, 0), 255);
    EXPECT_EQ(AlphaAt(p, 8, 15), 255);

    // A picture drawn half off the canvas copies only what lands on it.
    Picture dot("", 4, 4);
    PicturePainter(dot).Clear(Color(1, 0, 0, 1));
    Picture canvas("", 8, 8);
    PicturePainter(canvas).Draw(dot, -2, 6);
    EXPECT_EQ(AlphaAt(canvas, 0, 7), 255);
    EXPECT_EQ(AlphaAt(canvas, 2, 7), 0);
    EXPECT_EQ(AlphaAt(canvas, 0, 5), 0);

    // The view maps design units onto the pixels: half scale halves the shape.
    Picture small("", 16, 16);
    PicturePainter half(small);
    half.SetView(0.5f);
    half.Fill(Shape::Box({0, 0}, {16, 16}), Color::white());
    EXPECT_EQ(AlphaAt(small, 7, 7), 255);
    EXPECT_EQ(AlphaAt(small, 8, 8), 0);
}

}  // namespace
}  // namespace eq
