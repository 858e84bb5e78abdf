// The user-interface widgets: rect layout against the parent, the canvas fitted to the screen,
// the images' defaults, the draw-order walk, and taps routed to the topmost button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/LogCapture.h"

namespace eq {
namespace {

// Exercises the widgets on a headless backend, where tests place objects, inject pointer events
// and run frames by hand. Layout tests set anchors, pivots and sizes and compare the resulting
// rects, positions and corners. Walk tests record the nodes UiWalk visits, with their alpha, depth
// and matrices. Pointer tests work in canvas units, which Px turns into pixels on the default
// screen, and read the outcome from the fixture's clicks list, which the button handlers append
// to. A press or release takes effect when the next frame runs, so the order of events and frames
// matters throughout.
void ExpectRect(const Rect& r, const Rect& want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(r.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(r.width, want.width, 1e-4f) << what;
    EXPECT_NEAR(r.height, want.height, 1e-4f) << what;
}

void ExpectNear(Vector2 a, Vector2 b, const std::string& what, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
}

class UiTest : public ::testing::Test {
protected:
    Canvas& MakeCanvas(const std::string& name, int order = 0) {
        // Canvases made with the same order are layered by creation, the later one on top, so the
        // order of MakeCanvas calls matters in the tests below.
        GameObject& go = world.CreateObject(name);
        Canvas& c = go.AddComponent<Canvas>();
        c.sortingOrder = order;
        return c;
    }
    // A panel of size units centred at `at` (canvas units from the parent's middle).
    GameObject& Panel(GameObject& parent, const std::string& name, Vector2 at, Vector2 size) {
        GameObject& go = parent.CreateChild(name);
        RectTransform::Of(go).SetAnchorPoint({0.5f, 0.5f}, size, at);
        // An image is a raycast target by default, so a panel catches touches even without a
        // button on it.
        go.AddComponent<Image>();
        return go;
    }
    Button& MakeButton(GameObject& parent, const std::string& name, Vector2 at,
                       Vector2 size = {200, 100}) {
        Button& b = Panel(parent, name, at, size).AddComponent<Button>();
        // The handler holds its own copy of the name, since the parameter is gone by the time a
        // tap arrives.
        b.onClick = [this, name] { clicks.push_back(name); };
        return b;
    }
    // Canvas units to pixels on the default 720 x 1280 screen (the canvas at scale 1).
    static Vector2 Px(Vector2 units) { return Vector2(360, 640) + units; }

    // Press and release each get a frame of their own, so the button is really held for one frame
    // before it is let go.
    void Tap(Vector2 p) {
        backend.Press(p);
        backend.Frame();
        backend.Release(p);
        backend.Frame();
    }
    // Down at `from`, a frame, moves through `via`, up at `to`.
    void Drag(Vector2 from, std::vector<Vector2> via, Vector2 to) {
        backend.Press(from);
        backend.Frame();
        for (Vector2 p : via) {
            backend.Move(p);
            backend.Frame();
        }
        // The release carries its own position, so the pointer can jump here from the last `via`
        // point without a move in between.
        backend.Release(to);
        backend.Frame();
    }

    World world;
    // The backend is built from the world, so world has to be declared before it.
    HeadlessBackend backend{world};
    std::vector<std::string> clicks;
};

// ---- Rect layout ----

TEST_F(UiTest, RectFollowsAnchorsPivotAndSizeDeltaInTheParentRect) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        Rect want;  // in the child's space, under a 400 x 300 parent
    };
    const Case cases[] = {
        {"point anchor, centre pivot",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {100, 50},
         {-50, -25, 100, 50}},
        {"point anchor, pivot bottom-left",
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {0, 0, 100, 50}},
        {"point anchor, pivot top-right", {0, 1}, {0, 1}, {1, 1}, {100, 50}, {-100, -50, 100, 50}},
        {"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-200, -150, 400, 300}},
        {"stretch, 10 and 20 in on each side",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {-20, -40},
         {-190, -130, 380, 260}},
        {"stretch across, 80 high, pivot on the top",
         {0, .5f},
         {1, .5f},
         {.5f, 1},
         {0, 80},
         {-200, -80, 400, 80}},
        {"middle half across, grown by 10",
         {.25f, 0},
         {.75f, 1},
         {0, 0},
         {10, 0},
         {0, 0, 210, 300}},
    };
    GameObject& parent = world.CreateObject("Parent");
    // With no parent rect to stretch in, sizeDelta alone makes the parent 400 x 300.
    RectTransform::Of(parent).sizeDelta = {400, 300};
    GameObject& child = parent.CreateChild("Child");
    RectTransform& rt = RectTransform::Of(child);
    for (const Case& c : cases) {
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        // Size is the parent's size times the anchor span, plus sizeDelta; the lower-left corner
        // is minus pivot times size. For "middle half across, grown by 10" the width is 400 * 0.5
        // + 10 = 210 and the height 300 * 1 + 0 = 300, with the pivot at the corner (0, 0). For
        // the 80 high strip, pivot (0.5, 1) puts the corner at (-200, -80).
        ExpectRect(rt.rect(), c.want, c.what);
    }

    // Nested: a stretched child inset by 20 gives its own stretched child 360 x 260.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {.5f, .5f};
    rt.sizeDelta = {-40, -40};
    GameObject& grandchild = child.CreateChild("Grandchild");
    RectTransform& g = RectTransform::Of(grandchild);
    g.Stretch();
    ExpectRect(g.rect(), {-180, -130, 360, 260}, "nested stretch");
    // Only the horizontal span is halved: 360 * 0.5 = 180 wide, while the height stays 260. With a
    // centred pivot, x then starts at -90.
    g.anchorMax = {0.5f, 1};
    ExpectRect(g.rect(), {-90, -130, 180, 260}, "left half of the nested rect");

    // A parent with no RectTransform is a rect of no size: only sizeDelta counts.
    GameObject& bare = world.CreateObject("Bare");
    RectTransform& loose = RectTransform::Of(bare.CreateChild("Loose"));
    loose.Stretch();
    loose.sizeDelta = {30, 20};
    ExpectRect(loose.rect(), {-15, -10, 30, 20}, "under a parent without a rect");
}

// Checks both directions of the conversion: setting the anchored position moves the transform, and
// moving the transform changes the anchored position that is read back. The two must not be able
// to drift apart.
TEST_F(UiTest, AnchoredPositionIsAViewOfTheLocalPosition) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot;
        Vector2 reference;  // where anchoredPosition (0, 0) puts the pivot in the parent
    };
    // Parent 400 x 300, pivot bottom-left, so its rect runs from (0, 0) to (400, 300).
    const Case cases[] = {
        {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 150}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {0, 300}},
        {"bottom-right corner, pivot centred", {1, 0}, {1, 0}, {.5f, .5f}, {400, 0}},
        {"stretch, pivot centred", {0, 0}, {1, 1}, {.5f, .5f}, {200, 150}},
        {"stretch, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {0, 0}},
        {"stretch across the top, pivot top", {0, 1}, {1, 1}, {.5f, 1}, {200, 300}},
    };
    GameObject& parent = world.CreateObject("Parent");
    RectTransform& p = RectTransform::Of(parent);
    p.sizeDelta = {400, 300};
    p.pivot = {0, 0};
    GameObject& child = parent.CreateChild("Child");
    RectTransform& rt = RectTransform::Of(child);
    for (const Case& c : cases) {
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        // x and y are junk that SetAnchoredPosition has to replace; z is the part it must leave
        // alone.
        child.transform().SetLocalPosition({1, 2, 7});
        rt.SetAnchoredPosition({30, -20});
        const Vector3 local = child.transform().localPosition();
        // The reference is the point in the parent's anchor span picked out by the pivot. For
        // "stretch across the top, pivot top" that is halfway along 0..400 and at height 300, so
        // (200, 300), and an anchored position of (30, -20) gives a local position of (230, 280).
        ExpectNear({local.x, local.y}, c.reference + Vector2(30, -20), c.what);
        EXPECT_EQ(local.z, 7) << c.what << ": z is kept";
        // Placed 5 left of and 9 above the reference without touching the RectTransform, which
        // must then report (-5, 9).
        child.transform().SetLocalPosition({c.reference.x - 5, c.reference.y + 9, 7});
        ExpectNear(rt.anchoredPosition(), {-5, 9}, std::string(c.what) + " (moved directly)");
    }

    // Offsets: 10 in from the left and bottom, 30 in from the right and top.
    rt.Stretch();
    rt.SetOffsetMin({10, 10});
    rt.SetOffsetMax({-30, -30});
    // Read after both setters have run, so this also shows that setting the upper-right offset
    // leaves the lower-left corner where it was.
    ExpectNear(rt.offsetMin(), {10, 10}, "offsetMin");
    ExpectNear(rt.offsetMax(), {-30, -30}, "offsetMax");
    const Rect r = rt.rect();
    const Vector3 at = child.transform().localPosition();
    // The rect is relative to the pivot, so adding the local position gives parent coordinates.
    // The expected corners follow from the 400 x 300 parent: 400 - 30 = 370 and 300 - 30 = 270.
    ExpectNear(Vector2(at.x, at.y) + r.min(), {10, 10}, "lower-left corner in the parent");
    ExpectNear(Vector2(at.x, at.y) + r.max(), {370, 270}, "upper-right corner in the parent");

    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt.rect().width, 100, 1e-4f);
    // The anchors still span the full 400, so a width of 100 needs a sizeDelta of 100 - 400 =
    // -300.
    EXPECT_NEAR(rt.sizeDelta.x, -300, 1e-4f);
}

TEST_F(UiTest, WorldCornersAreScreenPixelsThroughTheCanvas) {
    world.device().screenWidth = 1440;
    world.device().screenHeight = 2560;
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& panel = Panel(canvas.gameObject(), "Panel", {100, -50}, {200, 100});
    // The four corners come back clockwise from the bottom-left, with y growing upwards.
    Vector3 c[4];
    RectTransform::Of(panel).GetWorldCorners(c);
    // Scale 2 about the screen centre (720, 1280): the panel spans x 0..200, y -100..0 units.
    ExpectNear({c[0].x, c[0].y}, {720, 1080}, "bottom-left");
    ExpectNear({c[1].x, c[1].y}, {720, 1280}, "top-left");
    ExpectNear({c[2].x, c[2].y}, {1120, 1280}, "top-right");
    ExpectNear({c[3].x, c[3].y}, {1120, 1080}, "bottom-right");
    // The right edge lies at 1120 and the bottom at 1080, so this point is one pixel inside both,
    // and the next one is a pixel past the right edge.
    EXPECT_TRUE(RectTransform::Of(panel).ContainsScreenPoint({1119, 1081}));
    EXPECT_FALSE(RectTransform::Of(panel).ContainsScreenPoint({1121, 1081}));
}

// ---- Canvas ----

TEST_F(UiTest, CanvasCentresTheReferenceRectAndCoversTheWholeScreenOnAnyScreen) {
    struct Case {
        int w, h;
        float scale;
    };
    const Case cases[] = {{720, 1280, 1},
                          {1440, 2560, 2},
                          {1080, 1920, 1.5f},
                          {1280, 720, 0.5625f},
                          {1080, 2400, 1.5f}};
    for (const Case& c : cases) {
        World w;
        w.device().screenWidth = c.w;
        w.device().screenHeight = c.h;
        Canvas& canvas = w.CreateObject("Canvas").AddComponent<Canvas>();
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale) << what;
        const Vector3 at = canvas.transform().position();
        ExpectNear({at.x, at.y}, {c.w / 2.0f, c.h / 2.0f}, what);
        EXPECT_FLOAT_EQ(canvas.transform().lossyScale().x, c.scale) << what;
        EXPECT_FLOAT_EQ(canvas.transform().lossyScale().y, c.scale) << what;
        // The canvas rect is the whole screen: the reference size one way, more the other.
        Vector3 corner[4];
        RectTransform& rt = *canvas.GetComponent<RectTransform>();
        const Rect r = rt.rect();
        EXPECT_TRUE(std::abs(r.width - 720) < 1e-2f || std::abs(r.height - 1280) < 1e-2f) << what;
        EXPECT_GE(r.width, 720 - 1e-2f) << what;
        EXPECT_GE(r.height, 1280 - 1e-2f) << what;
        rt.GetWorldCorners(corner);
        EXPECT_NEAR(corner[0].x, 0, 1e-2f) << what;
        EXPECT_NEAR(corner[0].y, 0, 1e-2f) << what;
        EXPECT_NEAR(corner[2].x, c.w, 1e-2f) << what;
        EXPECT_NEAR(corner[2].y, c.h, 1e-2f) << what;
    }
}

// One canvas is taken through several screen sizes, so each check depends on the fit left by the
// step before it.
TEST_F(UiTest, CanvasFollowsAResizedWindowAndKeepsItsFitWhenMinimised) {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& label = canvas.gameObject().CreateChild("Label");
    label.transform().SetLocalPosition({100, 0, 0});
    backend.Frame();
    EXPECT_EQ(canvas.transform().position(), Vector3(360, 640, 0));

    world.device().screenWidth = 1280;
    world.device().screenHeight = 720;
    backend.Frame();
    EXPECT_EQ(canvas.transform().position(), Vector3(640, 360, 0));
    EXPECT_FLOAT_EQ(canvas.transform().localScale().x, 0.5625f);
    // The label's 100 units become 100 * 0.5625 = 56.25 pixels from the new centre at 640.
    EXPECT_NEAR(label.transform().position().x, 640 + 56.25f, 1e-3f)
        << "children keep their canvas units";

    world.device().screenWidth = 0;
    world.device().screenHeight = 0;
    backend.Frame();
    EXPECT_EQ(canvas.transform().position(), Vector3(640, 360, 0)) << "no area: the last fit";
    EXPECT_FLOAT_EQ(canvas.transform().localScale().x, 0.5625f);

    // A canvas inside another canvas's tree is part of that tree: it neither fits nor sorts.
    GameObject& inner = canvas.gameObject().CreateChild("Inner");
    inner.transform().SetLocalPosition({5, 5, 0});
    Canvas& nested = inner.AddComponent<Canvas>();
    EXPECT_FALSE(nested.isRootCanvas());
    // The size changes once more so that the outer canvas has a reason to refit. A nested canvas
    // that fitted itself too would lose its (5, 5, 0) position in this frame.
    world.device().screenWidth = 720;
    world.device().screenHeight = 1280;
    backend.Frame();
    EXPECT_EQ(inner.transform().localPosition(), Vector3(5, 5, 0));
    EXPECT_EQ(inner.transform().localScale(), Vector3(1, 1, 1));
}

// ---- Image ----

TEST_F(UiTest, ImageDefaultsToAWholeSimpleTargetAndBringsItsRect) {
    GameObject& go = world.CreateObject("Icon");
    Image& image = go.AddComponent<Image>();
    EXPECT_TRUE(image.sprite.empty());
    EXPECT_EQ(image.color, Color::white());
    EXPECT_EQ(image.type, Image::Type::Simple);
    EXPECT_EQ(image.fillMethod, Image::FillMethod::Horizontal);
    EXPECT_EQ(image.fillOrigin, 0);
    EXPECT_TRUE(image.fillClockwise);
    EXPECT_EQ(image.fillAmount, 1);
    EXPECT_FALSE(image.preserveAspect);
    EXPECT_TRUE(image.raycastTarget);
    ASSERT_NE(go.GetComponent<RectTransform>(), nullptr) << "an image always has a rect";

    // preserveAspect fits the picture inside the rect, centred.
    const Rect box{-100, -50, 200, 100};
    ExpectRect(image.DrawRect(box, 64, 64), box, "no preserveAspect: the whole rect");
    image.preserveAspect = true;
    ExpectRect(image.DrawRect(box, 64, 64), {-50, -50, 100, 100}, "square in a wide box");
    // The picture is scaled by the smaller of 200 / 400 and 100 / 100, so by 0.5, giving 200 x 50
    // with 25 units free above and below.
    ExpectRect(image.DrawRect(box, 400, 100), {-100, -25, 200, 50}, "wider than the box");
    // preserveAspect is still on here, so this shows that the sliced type overrides it.
    image.type = Image::Type::Sliced;
    ExpectRect(image.DrawRect(box, 64, 64), box, "sliced pictures always fill");

    // SetNativeSize needs a picture of known size, so a 48 x 20 one is registered under the name
    // the sprite will use.
    world.resources().RegisterPicture("UI/Test_Icon",
                                      [] { return Picture("UI/Test_Icon", 48, 20); });
    image.sprite = "UI/Test_Icon";
    image.SetNativeSize();
    ExpectRect(go.GetComponent<RectTransform>()->rect(), {-24, -10, 48, 20}, "native size");
}

// ---- The walk ----

TEST_F(UiTest, WalkVisitsInDrawOrderWithMultipliedAlphaAndSkipsWhatIsHidden) {
    Canvas& top = MakeCanvas("Top", 1);
    Canvas& back = MakeCanvas("Back", -1);
    Canvas& middle = MakeCanvas("Middle", 1);  // same order as Top, made later: over it
    back.gameObject().CreateChild("B1");

    GameObject& a = top.gameObject().CreateChild("A");
    a.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& a1 = a.CreateChild("A1");
    // Alpha multiplies down the tree: 0.5 * 0.4 = 0.2 for A1, and A1a, which has no group, takes
    // over the same 0.2.
    a1.AddComponent<CanvasGroup>().alpha = 0.4f;
    a1.CreateChild("A1a");
    GameObject& hidden = a.CreateChild("Hidden");
    hidden.CreateChild("UnderHidden");
    hidden.SetActive(false);
    GameObject& off = a.CreateChild("GroupOff");
    auto& offGroup = off.AddComponent<CanvasGroup>();
    offGroup.alpha = 0;
    // Were the group counted, GroupOff would have alpha 0; ignored, it leaves the 0.5 that comes
    // from A.
    offGroup.SetEnabled(false);  // a disabled group counts as absent
    GameObject& gone = top.gameObject().CreateChild("Gone");
    // No frame runs between this and the walk, so a destroyed object has to drop out of it at
    // once.
    world.Destroy(gone);
    top.gameObject().CreateChild("C");
    middle.gameObject().CreateChild("M1");

    struct Seen {
        std::string name;
        float alpha;
        int depth;
    };
    std::vector<Seen> seen;
    // A callback that returns nothing visits the whole tree; the one further down returns a bool
    // to decide whether to descend.
    UiWalk::ForEach(world, [&](const UiNode& n) {
        seen.push_back({n.gameObject->name(), n.alpha, n.depth});
    });
    // Back comes first with order -1, then Top and Middle, tied at 1, in creation order. Parents
    // precede their children, and depth starts again at 0 for each canvas.
    const std::vector<Seen> want = {
        {"Back", 1, 0},   {"B1", 1, 1},          {"Top", 1, 0}, {"A", 0.5f, 1},   {"A1", 0.2f, 2},
        {"A1a", 0.2f, 3}, {"GroupOff", 0.5f, 2}, {"C", 1, 1},   {"Middle", 1, 0}, {"M1", 1, 1},
    };
    ASSERT_EQ(seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seen[i].name, want[i].name) << i;
        EXPECT_FLOAT_EQ(seen[i].alpha, want[i].alpha) << want[i].name;
        EXPECT_EQ(seen[i].depth, want[i].depth) << want[i].name;
    }

    // Returning false skips a node's children; reordering the canvases takes effect at once.
    back.sortingOrder = 5;
    std::vector<std::string> names;
    UiWalk::ForEach(world, [&](const UiNode& n) {
        names.push_back(n.gameObject->name());
        return n.gameObject != &a;
    });
    EXPECT_EQ(names, (std::vector<std::string>{"Top", "A", "C", "Middle", "M1", "Back", "B1"}));

    middle.gameObject().SetActive(false);
    names.clear();
    UiWalk::ForEach(world, [&](const UiNode& n) { names.push_back(n.gameObject->name()); });
    EXPECT_EQ(std::count(names.begin(), names.end(), "Middle"), 0) << "an inactive canvas";
}

// Uses a fill stretched inside a bar along the top edge, so its rect and matrix come out right
// only if the walk passes the canvas scale and the bar's own rect and position down to it.
TEST_F(UiTest, WalkCarriesRectsAndMatricesDownTheTree) {
    world.device().screenWidth = 1080;
    world.device().screenHeight = 1920;
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& bar = canvas.gameObject().CreateChild("Bar");
    RectTransform& barRt = RectTransform::Of(bar);
    barRt.anchorMin = {0, 1};
    barRt.anchorMax = {1, 1};
    barRt.pivot = {0.5f, 1};
    // The anchors already span the width, so 0 adds nothing to the 720 units; vertically they meet
    // in a line, so 100 is the whole height.
    barRt.sizeDelta = {0, 100};
    barRt.SetAnchoredPosition({0, 0});
    GameObject& fill = bar.CreateChild("Fill");
    RectTransform::Of(fill).Stretch();
    fill.AddComponent<Image>();

    int visited = 0;
    UiWalk::ForEach(canvas, [&](const UiNode& n) {
        if (n.gameObject != &fill) return;
        ++visited;
        ExpectRect(n.rect, RectTransform::Of(fill).rect(), "the walk's rect is the rect");
        ExpectRect(n.rect, {-360, -50, 720, 100}, "the bar across the top");
        const glm::mat4 m = fill.transform().localToWorldMatrix();
        // glm matrices are indexed by column first, then row.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(n.world[c][r], m[c][r], 1e-3f);
        // A failed ASSERT leaves just this callback, not the test; it compiles here because the
        // callback returns void.
        ASSERT_NE(n.image, nullptr);
        // The bar's top edge is the top of the reference rect: 960 + 640 * 1.5 pixels.
        const glm::vec4 topLeft = n.draw * glm::vec4(n.rect.x, n.rect.y + n.rect.height, 0, 1);
        // The left edge works out the same way as the top: 540 - 360 * 1.5 = 0.
        ExpectNear({topLeft.x, topLeft.y}, {0, 1920}, "top-left pixel");
    });
    // The checks above sit inside the callback, so without this count the test would pass if the
    // walk never reached the fill.
    EXPECT_EQ(visited, 1);
}

// ---- Pointer routing ----

TEST_F(UiTest, TheTopmostOfTwoOverlappingButtonsTakesTheTap) {
    Canvas& canvas = MakeCanvas("Canvas");
    MakeButton(canvas.gameObject(), "A", {0, 0});
    MakeButton(canvas.gameObject(), "B", {150, 0});  // overlaps A on x 50..100, drawn later
    // A covers x -100..100 and B covers 50..250, so 75 lies on both and -50 on A alone.
    Tap(Px({75, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
    Tap(Px({-50, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A"}));
    Tap(Px({0, 200}));
    EXPECT_EQ(clicks.size(), 2u) << "nothing there";
    // The answer still describes the last press after its release: it landed on no target.
    EXPECT_FALSE(UiPointer::IsPointerOverUI(world)) << "a tap on nothing is the game's";
}

// The clicks list is not cleared between the steps, so each count builds on the ones before it.
TEST_F(UiTest, AClickIsDownAndUpOnTheSameButtonOnce) {
    Canvas& canvas = MakeCanvas("Canvas");
    MakeButton(canvas.gameObject(), "A", {-200, 0});
    MakeButton(canvas.gameObject(), "B", {200, 0});

    // The path ends on a button that never got the press, so both halves of a click exist but on
    // different buttons.
    Drag(Px({-200, 0}), {Px({0, 0})}, Px({200, 0}));
    EXPECT_TRUE(clicks.empty()) << "down on A, up on B clicks neither";

    Drag(Px({-200, 0}), {Px({-180, 10}), Px({-220, -10})}, Px({-190, 5}));
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
    backend.RunFrames(10);
    EXPECT_EQ(clicks.size(), 1u) << "once";

    // The pointer is off the button for a whole frame and returns before the release, so leaving
    // only suspends the press.
    Drag(Px({-200, 0}), {Px({0, 300}), Px({-200, 0})}, Px({-200, 0}));
    EXPECT_EQ(clicks.size(), 2u) << "leaving and coming back still clicks";

    // A press and a release given before the same frame are a tap too.
    backend.Press(Px({200, 0}));
    backend.Release(Px({200, 0}));
    backend.Frame();
    EXPECT_EQ(clicks.back(), "B");

    // Down off the user interface, up on a button: no click, and the press is the game's.
    backend.Press(Px({0, 400}));
    backend.Frame();
    EXPECT_FALSE(UiPointer::IsPointerOverUI(world));
    backend.Release(Px({200, 0}));
    backend.Frame();
    // Still the three earlier clicks: A, A and B.
    EXPECT_EQ(clicks.size(), 3u);
}

// The same full-screen panel stays over the button for the whole test; what changes is whether it
// counts as a target.
TEST_F(UiTest, APanelAboveSwallowsUnlessItsGroupLetsTouchesThrough) {
    Canvas& canvas = MakeCanvas("Canvas");
    MakeButton(canvas.gameObject(), "Play", {0, 0});
    // Made after Play, so it is drawn over it, and its 720 x 1280 units cover the whole canvas.
    GameObject& panel = Panel(canvas.gameObject(), "Panel", {0, 0}, {720, 1280});
    panel.GetComponent<Image>()->color = Color::clear();  // invisible, still a catcher

    Tap(Px({0, 0}));
    EXPECT_TRUE(clicks.empty()) << "the panel over the button takes the tap";
    backend.Press(Px({0, 0}));
    backend.Frame();
    EXPECT_TRUE(UiPointer::IsPointerOverUI(world)) << "a swallowed press is still the UI's";
    EXPECT_EQ(UiPointer::pressedButton(world), nullptr);
    backend.Release(Px({0, 0}));
    backend.Frame();

    auto& group = panel.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    Tap(Px({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"}) << "through the group to the button";

    // The same for a non-target image: with raycastTarget off it is only a picture.
    group.blocksRaycasts = true;
    panel.GetComponent<Image>()->raycastTarget = false;
    Tap(Px({0, 0}));
    EXPECT_EQ(clicks.size(), 2u);

    // A label on a button is part of it: touching the label (a text target) clicks the button.
    GameObject& label =
        canvas.gameObject().transform().Find("Play")->gameObject().CreateChild("Label");
    RectTransform::Of(label).Stretch();
    label.AddComponent<Text>().raycastTarget = true;
    // The topmost target here is the text, which has no Button of its own, so the touch has to be
    // passed up to the button it sits in.
    Tap(Px({10, 10}));
    EXPECT_EQ(clicks.size(), 3u);
}

// Off lies exactly over Below, so a touch that slipped through a disabled button would show up as
// a press or click on the one beneath.
TEST_F(UiTest, ANonInteractableButtonNeitherPressesNorClicksAndShowsDisabled) {
    Canvas& canvas = MakeCanvas("Canvas");
    Button& below = MakeButton(canvas.gameObject(), "Below", {0, 0});
    Button& button = MakeButton(canvas.gameObject(), "Off", {0, 0});
    button.interactable = false;
    EXPECT_EQ(button.tint(), button.disabledColor);

    backend.Press(Px({0, 0}));
    backend.Frame();
    EXPECT_FALSE(button.pressed());
    EXPECT_FALSE(below.pressed()) << "the touch does not fall through to the button below";
    EXPECT_TRUE(UiPointer::IsPointerOverUI(world));
    backend.Release(Px({0, 0}));
    backend.Frame();
    EXPECT_TRUE(clicks.empty());

    // A group that is not interactable does the same to every button below it.
    button.interactable = true;
    // The group sits on the button's own object, which shows that a group governs its own object
    // as well as its children.
    auto& group = button.gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(button.tint(), button.disabledColor);
    Tap(Px({0, 0}));
    EXPECT_TRUE(clicks.empty());
    group.interactable = true;
    Tap(Px({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Off"});

    // Made non-interactable, hidden or destroyed while held: the press goes, no click.
    backend.Press(Px({0, 0}));
    backend.Frame();
    ASSERT_TRUE(button.pressed());
    button.interactable = false;
    // This frame, run while the button is disabled, is what drops the press.
    backend.Frame();
    EXPECT_FALSE(button.pressed());
    // Enabled again before the release, so nothing but the dropped press can keep the click from
    // happening.
    button.interactable = true;
    backend.Release(Px({0, 0}));
    backend.Frame();

    backend.Press(Px({0, 0}));
    backend.Frame();
    // Same pattern with visibility: hidden for one frame, then shown again before the release.
    button.gameObject().SetActive(false);
    backend.Frame();
    button.gameObject().SetActive(true);
    backend.Release(Px({0, 0}));
    backend.Frame();

    backend.Press(Px({0, 0}));
    backend.Frame();
    // Destroyed with no frame before the release, which therefore must not reach the dead button.
    // Below is now the topmost button at that point, but it never had the press, so it must not
    // click either.
    world.Destroy(button.gameObject());
    backend.Release(Px({0, 0}));
    backend.Frame();
    // The single click is the "Off" from before; the three interrupted presses added none.
    EXPECT_EQ(clicks.size(), 1u);
}

// Popup is created first, so by creation order alone Hud would be on top; only the sorting order
// can make Close win.
TEST_F(UiTest, AHigherSortingOrderCanvasWinsWhateverItsCreationOrder) {
    Canvas& popup = MakeCanvas("Popup", 10);
    Canvas& hud = MakeCanvas("Hud", 0);
    MakeButton(popup.gameObject(), "Close", {0, 0});
    MakeButton(hud.gameObject(), "Pause", {0, 0});
    Tap(Px({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Close"});

    // Routing has to use the current order at each tap, not one remembered from when the canvases
    // were made.
    popup.sortingOrder = -1;
    Tap(Px({0, 0}));
    EXPECT_EQ(clicks.back(), "Pause");

    popup.sortingOrder = 0;  // a tie: the later canvas is on top
    Tap(Px({0, 0}));
    EXPECT_EQ(clicks.back(), "Pause");
    // An inactive canvas stops catching touches, which uncovers the popup beneath it.
    hud.gameObject().SetActive(false);
    Tap(Px({0, 0}));
    EXPECT_EQ(clicks.back(), "Close");
}

// Follows one held press over the button, off it, back on and up, checking at each stage both the
// button's state and the matrices the walk hands out for drawing.
TEST_F(UiTest, AHeldButtonIsPressedTintedAndShrunkWhileThePointerIsOverIt) {
    Canvas& canvas = MakeCanvas("Canvas");
    Button& b = MakeButton(canvas.gameObject(), "Play", {100, 100});
    GameObject& icon = Panel(b.gameObject(), "Icon", {50, 0}, {20, 20});
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(b.tint(), b.normalColor);
    EXPECT_EQ(b.scale(), 1);

    auto drawOf = [&](GameObject& go) {
        // If the walk never meets the object, the identity comes back and the pixel checks fail.
        glm::mat4 m(1.0f);
        UiWalk::ForEach(world, [&](const UiNode& n) {
            if (n.gameObject == &go) m = n.draw;
        });
        return m;
    };
    auto pixel = [](const glm::mat4& m, Vector2 local) {
        const glm::vec4 p = m * glm::vec4(local, 0, 1);
        return Vector2(p.x, p.y);
    };

    backend.Press(Px({100, 100}));
    backend.Frame();
    EXPECT_TRUE(b.pressed());
    EXPECT_EQ(b.tint(), b.pressedColor);
    EXPECT_FLOAT_EQ(b.scale(), 0.94f);
    EXPECT_EQ(UiPointer::pressedButton(world), &b);
    // Shrunk about the middle of its rect: the middle stays, a corner comes in by 6 %, and the
    // icon inside moves and shrinks with it.
    ExpectNear(pixel(drawOf(b.gameObject()), {0, 0}), Px({100, 100}), "middle");
    // The corner lies (100, 50) from the middle, and 0.94 of that is (94, 47).
    ExpectNear(pixel(drawOf(b.gameObject()), {100, 50}), Px({100 + 94, 100 + 47}), "corner");
    // The icon's middle is 50 units right of the button's, which shrinks to 47; its half width of
    // 10 shrinks to 9.4 in the next check.
    ExpectNear(pixel(drawOf(icon), {0, 0}), Px({100 + 47, 100}), "the icon's middle");
    ExpectNear(pixel(drawOf(icon), {10, 0}), Px({100 + 47 + 9.4f, 100}), "the icon's edge");

    // 300 units above the button's middle, far outside its half height of 50, with the pointer
    // still down.
    backend.Move(Px({100, 400}));
    backend.Frame();
    EXPECT_FALSE(b.pressed()) << "off the button it looks released";
    EXPECT_EQ(b.tint(), b.normalColor);
    ExpectNear(pixel(drawOf(b.gameObject()), {100, 50}), Px({200, 150}), "full size again");

    // The press was kept while the pointer was away, so coming back shows it again without a new
    // press, and the release further down counts as a click.
    backend.Move(Px({120, 90}));
    backend.Frame();
    EXPECT_TRUE(b.pressed()) << "back over it";
    backend.Release(Px({120, 90}));
    backend.Frame();
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(UiPointer::pressedButton(world), nullptr);
    EXPECT_EQ(clicks.size(), 1u);
}

// On this screen the canvas scale is 1.5, so the taps are given in raw pixels rather than through
// Px, which holds for scale 1.
TEST_F(UiTest, HitsFollowTheCanvasScaleAndTheTargetsOwnTurn) {
    world.device().screenWidth = 1080;
    world.device().screenHeight = 1920;
    Canvas& canvas = MakeCanvas("Canvas");
    MakeButton(canvas.gameObject(), "Wide", {100, 0}, {100, 100});
    // Centre (540 + 150, 960); half a side is 75 pixels.
    Tap({540 + 150 + 70, 960});
    EXPECT_EQ(clicks.size(), 1u);
    Tap({540 + 150 + 80, 960});
    EXPECT_EQ(clicks.size(), 1u) << "beyond the scaled edge";

    // A bar 200 x 40 turned a quarter turn stands upright.
    Button& bar = MakeButton(canvas.gameObject(), "Bar", {-200, 0}, {200, 40});
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    // The bar's centre is at 540 - 200 * 1.5 = 240. Upright, it reaches 150 pixels up and down but
    // 30 to each side, so 130 up hits and 40 sideways misses. Unturned, both results would be
    // reversed.
    Tap({540 - 300, 960 + 130});
    EXPECT_EQ(clicks.back(), "Bar");
    Tap({540 - 300 + 40, 960});
    EXPECT_EQ(clicks.size(), 2u) << "beside the upright bar";
}

TEST_F(UiTest, AClickThatThrowsIsLoggedAndTheFrameGoesOn) {
    test::ScopedLogCapture log;
    Canvas& canvas = MakeCanvas("Canvas");
    Button& b = MakeButton(canvas.gameObject(), "Broken", {0, 0});
    // The exception is thrown from within a frame of the backend. It has to be caught there and
    // logged with the object's name and the exception's text.
    b.onClick = [] { throw std::runtime_error("no shop"); };
    Tap(Px({0, 0}));
    EXPECT_TRUE(log.Contains("onClick of Broken failed: no shop"));
    // The same button gets a working handler, so a click here shows that the failure left pointer
    // handling usable.
    b.onClick = [this] { clicks.push_back("again"); };
    Tap(Px({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"again"});
}

}  // namespace
}  // namespace eq
