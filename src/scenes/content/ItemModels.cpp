// ItemModels — one builder per item kind, then a common fitting pass.
//
// NOTE: builders lay their parts out at about the final size with the base near y = 0, the front
// toward -z. Side-on things (the duck, the shoe, the fish) face -x and are turned toward the
// camera by the kind's yaw. The fitting pass then makes the numbers exact, so a builder never has
// to be precise about where its lowest point ends up.
#include "scenes/content/ItemModels.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "platform/Animation.h"
#include "platform/ContentError.h"
#include "platform/MeshRenderer.h"

namespace eq::content {

namespace {

using PM = PrimitiveMesh;

// It is added after the fitting scale, so it stays 0.04 however much an item was shrunk, and each
// side of the box grows by 0.08 in all.
constexpr float kBoxMargin = 0.04f;  // added on every side of the collider box

Color C(int r, int g, int b, int a = 255) {
    return Color::Bytes(r, g, b, a);
}

// Places the parts of one item under its "Model"; materials are named "<Item>/<Part>".
class Parts {
public:
    // Keeps a reference to the model, which must outlive this object, but copies the item name,
    // because a string_view may point at text that does not last.
    Parts(GameObject& model, std::string_view item) : model_(model), item_(item) {}

    // Builders fetch a material once and pass it to several parts when these should look alike.
    // The unlit flag is for things that glow, such as the lamp's bulb and the candle's flame.
    Material Mat(std::string_view name, Color color, bool unlit = false) const {
        return Material{item_ + "/" + std::string(name), color, unlit};
    }
    // Every part becomes a direct child of the model. BuildItemModel depends on this: it turns,
    // moves and scales the model's children one by one. Scale is the part's full size along its
    // own axes before the turn, so a cylinder turned 90 degrees about z has its length in scale.y
    // although it lies along x.
    GameObject& operator()(std::string name, PM mesh, const Material& look, Vector3 pos,
                           Vector3 eulerDeg, Vector3 scale) {
        GameObject& part = model_.CreateChild(std::move(name));
        part.transform().SetLocalPosition(pos);
        part.transform().SetLocalEulerAngles(eulerDeg);
        part.transform().SetLocalScale(scale);
        part.AddComponent<MeshRenderer>(mesh, look);
        return part;
    }

private:
    GameObject& model_;
    std::string item_;
};

// The motion an item makes while it rests. BuildItemModel copies the fields one for one into an
// Animation component; a zero bob leaves only the sway, and zero degrees leaves only the bob.
struct Idle {
    Vector3 bob;
    Vector3 swayAxis;
    float swayDegrees;
    float period;
};

// One row of the table in Kinds. The defaults let a plain item give just a name and a builder. The
// builder is a bare function pointer, so its lambda cannot capture anything and has to get all it
// needs through Parts.
struct ItemKind {
    ItemKind(const char* kindName, void (*builder)(Parts&), float turn = 0,
             std::optional<Idle> motion = std::nullopt)
        : name(kindName), build(builder), yaw(turn), idle(motion) {}

    // Points at a string literal, so it stays valid for the whole run.
    const char* name;
    void (*build)(Parts&);
    // In degrees. A negative yaw swings the -x end toward -z, the front, which is how the duck at
    // -30 comes to look at the camera; a positive one brings the +x side round, as with the dice
    // at 25.
    float yaw;  // turns the laid-out parts about y before fitting
    std::optional<Idle> idle;
};

// ---- Bounds of a part tree (in the space of the object the tree hangs from) ----

struct Bounds {
    // Starts inside out, with the low corner above the high one, so that the first Add replaces
    // both corners without a special case.
    Vector3 lo{1e9f}, hi{-1e9f};

    // Testing x alone is enough, because Add widens the three axes together.
    bool empty() const { return lo.x > hi.x; }
    Vector3 size() const { return hi - lo; }
    Vector3 center() const { return (lo + hi) * 0.5f; }

    // A primitive under the matrix m: an ellipsoid for the sphere, its local box otherwise (the
    // torus is a fifth as high as it is wide, the quad flat).
    void Add(const glm::mat4& m, PM mesh) {
        // Half sizes of the unit primitive before the matrix is applied. Capsules, cylinders and
        // cones count as full boxes, so when tilted their bounds may come out a little too large.
        const Vector3 half(0.5f, mesh == PM::Torus ? 0.1f : 0.5f, mesh == PM::Quad ? 0.0f : 0.5f);
        // The fourth column of the matrix is its translation, and so the place of the primitive's
        // middle.
        const Vector3 c(m[3]);
        Vector3 ext(0);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // m[j][i] is column j, row i: how far the part's local axis j reaches along outer
                // axis i. A box adds up the absolute reaches, an ellipsoid takes the root of their
                // summed squares. For a unit size turned 45 degrees about z, the cube's half width
                // is 0.354 + 0.354 = 0.707, while the sphere's stays at 0.5.
                const float v = m[j][i] * half[j];
                ext[i] += mesh == PM::Sphere ? v * v : std::fabs(v);
            }
            if (mesh == PM::Sphere) ext[i] = std::sqrt(ext[i]);
        }
        lo = glm::min(lo, c - ext);
        hi = glm::max(hi, c + ext);
    }
};

// The order matters: scale first, then turn, then move. This keeps the scale along the part's own
// axes; scaling after the turn would skew a tilted part.
glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}

// Walks the tree below t and grows out by each renderer it meets. The transform of t itself is
// left out, so with an identity parent the result is in t's own space.
void Collect(const Transform& t, const glm::mat4& parent, Bounds& out) {
    for (const Transform* child : t.children()) {
        const glm::mat4 m = parent * LocalMatrix(*child);
        // A child without a renderer adds nothing itself but is still walked, since its own
        // children may be drawn.
        if (auto* r = child->gameObject().GetComponent<MeshRenderer>()) out.Add(m, r->mesh);
        Collect(*child, m, out);
    }
}

// ---- The kinds ----

const std::vector<ItemKind>& Kinds() {
    // Built once, on the first call, and constant afterwards, so pointers to its rows stay valid.
    // A row is the name, the builder, then an optional yaw and idle motion. The row order is also
    // the order of ItemModelNames. In the parts, {} as the third vector means no turn.
    static const std::vector<ItemKind> kinds = {
        {"Apple",
         [](Parts& p) {
             // A part rests on y = 0 when its middle is at half its height: 0.76 high, centred at
             // 0.38. The stem starts at about 0.71, a little below the apple's top at 0.76, so no
             // gap shows between them.
             p("Body", PM::Sphere, p.Mat("Skin", C(214, 35, 45)), {0, 0.38, 0}, {},
               {0.8, 0.76, 0.8});
             p("Stem", PM::Cylinder, p.Mat("Stem", C(110, 70, 40)), {0.02, 0.8, 0}, {0, 0, -10},
               {0.06, 0.18, 0.06});
             p("Leaf", PM::Sphere, p.Mat("Leaf", C(70, 175, 60)), {0.14, 0.82, 0}, {0, 0, -30},
               {0.24, 0.05, 0.12});
         }},
        {"Banana",
         [](Parts& p) {
             const auto peel = p.Mat("Peel", C(250, 215, 60));
             const auto tip = p.Mat("Tip", C(100, 70, 30));
             p("Middle", PM::Capsule, peel, {0, 0.12, 0}, {0, 0, 90}, {0.22, 0.45, 0.22});
             // Turned 55 degrees, this capsule runs from about (-0.17, 0.11), inside the middle
             // piece, up to (-0.51, 0.35), where the stalk sits. The right one mirrors it, and
             // together the three make the curve.
             p("Left", PM::Capsule, peel, {-0.34, 0.23, 0}, {0, 0, 55}, {0.2, 0.42, 0.2});
             p("Right", PM::Capsule, peel, {0.34, 0.23, 0}, {0, 0, -55}, {0.2, 0.42, 0.2});
             p("Stalk", PM::Cylinder, tip, {-0.52, 0.355, 0}, {0, 0, 55}, {0.07, 0.1, 0.07});
             p("End", PM::Sphere, tip, {0.5, 0.345, 0}, {}, {0.07, 0.07, 0.07});
         },
         0, Idle{{0, 0, 0}, {0, 0, 1}, 7, 1.8f}},
        {"Orange",
         [](Parts& p) {
             p("Body", PM::Sphere, p.Mat("Peel", C(250, 140, 20)), {0, 0.4, 0}, {},
               {0.8, 0.8, 0.8});
             p("Stem", PM::Cylinder, p.Mat("Stem", C(110, 120, 40)), {0, 0.8, 0}, {},
               {0.08, 0.05, 0.08});
             p("Leaf", PM::Sphere, p.Mat("Leaf", C(60, 165, 60)), {0.13, 0.82, 0}, {0, 0, -20},
               {0.26, 0.05, 0.13});
         }},
        {"Pear",
         [](Parts& p) {
             const auto skin = p.Mat("Skin", C(185, 210, 60));
             p("Bottom", PM::Sphere, skin, {0, 0.3, 0}, {}, {0.62, 0.6, 0.62});
             // Overlaps the lower sphere between 0.39 and 0.60; with a shared skin material the
             // two read as one body with a neck.
             p("Top", PM::Sphere, skin, {0, 0.6, 0}, {}, {0.38, 0.42, 0.38});
             p("Stem", PM::Cylinder, p.Mat("Stem", C(110, 70, 40)), {0.02, 0.86, 0}, {0, 0, -12},
               {0.05, 0.16, 0.05});
             p("Leaf", PM::Sphere, p.Mat("Leaf", C(60, 160, 60)), {0.12, 0.86, 0}, {0, 0, -35},
               {0.22, 0.05, 0.11});
         }},
        {"Lemon",
         [](Parts& p) {
             const auto peel = p.Mat("Peel", C(255, 228, 40));
             // The lowest point here is at 0.02, not 0; the fitting pass takes out such small
             // offsets.
             p("Body", PM::Sphere, peel, {0, 0.3, 0}, {}, {0.78, 0.56, 0.56});
             // The body ends at x = -0.39 and this tip reaches -0.45, so 0.06 of it shows as the
             // lemon's point.
             p("TipL", PM::Sphere, peel, {-0.38, 0.3, 0}, {}, {0.14, 0.12, 0.12});
             p("TipR", PM::Sphere, peel, {0.38, 0.3, 0}, {}, {0.14, 0.12, 0.12});
             p("Leaf", PM::Sphere, p.Mat("Leaf", C(70, 170, 60)), {0.06, 0.6, 0}, {0, 0, -20},
               {0.28, 0.05, 0.12});
         }},
        {"Watermelon",
         [](Parts& p) {
             p("Body", PM::Sphere, p.Mat("Rind", C(120, 195, 80)), {0, 0.36, 0}, {},
               {0.9, 0.72, 0.72});
             // Dark stripes: thin discs through the long axis that just break the surface.
             const auto stripe = p.Mat("Stripe", C(30, 105, 40));
             // Each disc comes out on two opposite sides, so five of them 36 degrees apart give
             // ten evenly spaced stripes. They are 0.74 high against the body's 0.72, which leaves
             // 0.01 above the rind.
             for (int i = 0; i < 5; ++i)
                 p("Stripe" + std::to_string(i + 1), PM::Sphere, stripe, {0, 0.36, 0},
                   {36.0f * static_cast<float>(i), 0, 0}, {0.915, 0.74, 0.06});
             p("Stem", PM::Cylinder, p.Mat("Stem", C(110, 80, 40)), {-0.46, 0.36, 0}, {0, 0, 90},
               {0.05, 0.06, 0.05});
         }},
        {"Pineapple",
         [](Parts& p) {
             const auto band = p.Mat("Band", C(175, 110, 20));
             const auto leaf = p.Mat("Leaf", C(60, 150, 50));
             p("Body", PM::Sphere, p.Mat("Skin", C(235, 175, 40)), {0, 0.3, 0}, {},
               {0.5, 0.6, 0.5});
             // At this height the body's radius is about 0.236 and the ring's outer radius 0.25,
             // so only a thin edge of it shows. The second band lies as far above the body's
             // middle as this one lies below.
             p("Band1", PM::Torus, band, {0, 0.2, 0}, {}, {0.5, 0.5, 0.5});
             p("Band2", PM::Torus, band, {0, 0.4, 0}, {}, {0.5, 0.5, 0.5});
             p("Crown", PM::Cone, leaf, {0, 0.72, 0}, {}, {0.12, 0.36, 0.12});
             p("LeafL", PM::Cone, leaf, {-0.08, 0.67, 0}, {0, 0, 25}, {0.1, 0.3, 0.1});
             p("LeafR", PM::Cone, leaf, {0.08, 0.67, 0}, {0, 0, -25}, {0.1, 0.3, 0.1});
             // A negative turn about x leans the leaf toward -z, the front, as the turns about z
             // lean the other two to the sides.
             p("LeafF", PM::Cone, leaf, {0, 0.67, -0.07}, {-25, 0, 0}, {0.1, 0.28, 0.1});
         }},
        {"Carrot",
         [](Parts& p) {
             const auto leaf = p.Mat("Leaf", C(60, 165, 50));
             p("Root", PM::Cone, p.Mat("Root", C(245, 120, 20)), {-0.05, 0.14, 0}, {0, 0, 90},
               {0.28, 0.7, 0.28});
             // The three leaves fan out from one point: their middles are chosen so that each
             // inner end falls on (0.30, 0.14), the centre of the root's wide end. If a leaf's
             // angle or length changes, its middle has to move too.
             p("Leaf1", PM::Capsule, leaf, {0.45, 0.14, 0}, {0, 0, -90}, {0.07, 0.3, 0.07});
             p("Leaf2", PM::Capsule, leaf, {0.43, 0.215, 0}, {0, 0, -60}, {0.07, 0.3, 0.07});
             p("Leaf3", PM::Capsule, leaf, {0.375, 0.27, 0}, {0, 0, -30}, {0.07, 0.3, 0.07});
         },
         -15},
        {"Tomato",
         [](Parts& p) {
             const auto green = p.Mat("Calyx", C(50, 140, 40));
             p("Body", PM::Sphere, p.Mat("Skin", C(235, 50, 40)), {0, 0.32, 0}, {},
               {0.8, 0.64, 0.8});
             // Each sepal is a long flat sphere through the middle and shows at both ends, so
             // three of them 60 degrees apart make a six-pointed star.
             for (int i = 0; i < 3; ++i)
                 p("Sepal" + std::to_string(i + 1), PM::Sphere, green, {0, 0.64, 0},
                   {0, 60.0f * static_cast<float>(i), 0}, {0.42, 0.04, 0.09});
             p("Stem", PM::Cylinder, green, {0, 0.68, 0}, {}, {0.06, 0.1, 0.06});
         }},
        {"Cheese",
         [](Parts& p) {
             const auto hole = p.Mat("Hole", C(225, 160, 30));
             p("Block", PM::Cube, p.Mat("Body", C(255, 205, 60)), {0, 0.2, 0}, {},
               {0.8, 0.4, 0.55});
             // The holes are not cut out: they are flat, darker spheres centred on the front face
             // at z = -0.275, with half of their 0.06 depth standing out. The fourth does the same
             // on the top face at y = 0.4.
             p("Hole1", PM::Sphere, hole, {-0.2, 0.25, -0.275}, {}, {0.14, 0.14, 0.06});
             p("Hole2", PM::Sphere, hole, {0.15, 0.12, -0.275}, {}, {0.1, 0.1, 0.06});
             p("Hole3", PM::Sphere, hole, {0.22, 0.3, -0.275}, {}, {0.08, 0.08, 0.06});
             p("Hole4", PM::Sphere, hole, {-0.05, 0.4, 0.05}, {}, {0.14, 0.04, 0.14});
         },
         15},
        {"Bread",
         [](Parts& p) {
             const auto crust = p.Mat("Crust", C(205, 130, 55));
             const auto cut = p.Mat("Cut", C(245, 215, 150));
             p("Base", PM::Cube, crust, {0, 0.14, 0}, {}, {0.8, 0.28, 0.44});
             // The turn about z swaps the first two sizes: 0.84 becomes the loaf's length and 0.32
             // its height, which puts the top at 0.46.
             p("Top", PM::Capsule, crust, {0, 0.3, 0}, {0, 0, 90}, {0.32, 0.84, 0.44});
             // The cuts are centred at x = -0.2, 0 and 0.2. Each spans 0.44 to 0.47 in height, so
             // it rises just 0.01 above the crust.
             for (int i = 0; i < 3; ++i)
                 p("Cut" + std::to_string(i + 1), PM::Cube, cut,
                   {-0.2f + 0.2f * static_cast<float>(i), 0.455f, 0}, {0, 30, 0},
                   {0.06, 0.03, 0.3});
         }},
        {"Egg",
         [](Parts& p) {
             const auto cup = p.Mat("Cup", C(220, 60, 60));
             p("Foot", PM::Cylinder, cup, {0, 0.03, 0}, {}, {0.36, 0.06, 0.36});
             p("Stem", PM::Cylinder, cup, {0, 0.12, 0}, {}, {0.14, 0.14, 0.14});
             // The pieces overlap up the stack: the stem ends at 0.19 inside the bowl, which
             // starts at 0.13, and the egg starts at 0.26, well below the bowl's top at 0.43.
             p("Bowl", PM::Sphere, cup, {0, 0.28, 0}, {}, {0.46, 0.3, 0.46});
             p("Egg", PM::Sphere, p.Mat("Shell", C(250, 240, 220)), {0, 0.55, 0}, {},
               {0.42, 0.58, 0.42});
         },
         0, Idle{{0, 0, 0}, {0, 0, 1}, 8, 1.4f}},
        {"Donut",
         [](Parts& p) {
             // Standing on its edge so the icing faces the camera.
             p("Ring", PM::Torus, p.Mat("Dough", C(225, 170, 100)), {0, 0.4, 0}, {90, 0, 0},
               {0.8, 1.4, 0.8});
             // The dough's front is at z = -0.14 and the icing's at -0.07 - 0.09 = -0.16, so the
             // icing leads by 0.02 and leaves the back of the ring plain. The sprinkles are
             // centred on that front plane; move them along with the icing.
             p("Icing", PM::Torus, p.Mat("Icing", C(250, 120, 170)), {0, 0.4, -0.07}, {90, 0, 0},
               {0.83, 0.9, 0.83});
             const Vector3 size(0.03, 0.08, 0.03);
             p("Sprinkle1", PM::Capsule, p.Mat("SprinkleY", C(255, 230, 60)), {-0.2, 0.58, -0.16},
               {0, 0, 30}, size);
             p("Sprinkle2", PM::Capsule, p.Mat("SprinkleB", C(70, 150, 255)), {0.22, 0.55, -0.16},
               {0, 0, -50}, size);
             p("Sprinkle3", PM::Capsule, p.Mat("SprinkleG", C(90, 210, 90)), {0.28, 0.3, -0.16},
               {0, 0, 80}, size);
             p("Sprinkle4", PM::Capsule, p.Mat("SprinkleW", C(255, 255, 255)), {-0.3, 0.3, -0.16},
               {0, 0, 10}, size);
         }},
        {"Cupcake",
         [](Parts& p) {
             const auto cream = p.Mat("Frosting", C(255, 170, 205));
             p("Wrapper", PM::Cylinder, p.Mat("Wrapper", C(110, 185, 245)), {0, 0.16, 0}, {},
               {0.5, 0.32, 0.5});
             // From here up each piece starts below the top of the one before it: frosting from
             // 0.23, swirl from 0.43, peak from 0.63 and cherry from 0.73.
             p("Frosting", PM::Sphere, cream, {0, 0.4, 0}, {}, {0.64, 0.34, 0.64});
             p("Swirl", PM::Sphere, cream, {0, 0.56, 0}, {}, {0.42, 0.26, 0.42});
             p("Peak", PM::Cone, cream, {0, 0.7, 0}, {}, {0.2, 0.14, 0.2});
             p("Cherry", PM::Sphere, p.Mat("Cherry", C(220, 20, 50)), {0, 0.8, 0}, {},
               {0.14, 0.14, 0.14});
         },
         0, Idle{{0, 0.03f, 0}, {0, 0, 1}, 0, 1.5f}},
        {"Milk",
         [](Parts& p) {
             const auto white = p.Mat("Carton", C(245, 245, 250));
             const auto blue = p.Mat("Print", C(60, 130, 230));
             p("Body", PM::Cube, white, {0, 0.3, 0}, {}, {0.42, 0.6, 0.42});
             // Slightly wider than the carton, 0.43 against 0.42. Equal sizes would put two faces
             // in the same plane and make them flicker.
             p("Band", PM::Cube, blue, {0, 0.32, 0}, {}, {0.43, 0.2, 0.43});
             // A square prism on its edge makes the gable. Its diagonal, 0.297 times the root of
             // 2, is 0.42, exactly the carton's width; the lower half is hidden in the body and
             // the ridge comes out at 0.81.
             p("Roof", PM::Cube, white, {0, 0.6, 0}, {0, 0, 45}, {0.297, 0.297, 0.42});
             p("Fin", PM::Cube, white, {0, 0.82, 0}, {}, {0.04, 0.06, 0.42});
             // Tilted by 45 degrees to lie flat on the roof's slope, which passes through about y
             // = 0.71 at this x.
             p("Cap", PM::Cylinder, blue, {0.1, 0.72, -0.1}, {0, 0, -45}, {0.1, 0.05, 0.1});
             p("Drop", PM::Sphere, white, {0, 0.32, -0.216}, {}, {0.1, 0.12, 0.02});
         },
         20},
        {"Teapot",
         [](Parts& p) {
             const auto glaze = p.Mat("Glaze", C(60, 190, 180));
             const auto trim = p.Mat("Trim", C(250, 235, 120));
             p("Body", PM::Sphere, glaze, {0, 0.27, 0}, {}, {0.6, 0.52, 0.6});
             p("Foot", PM::Cylinder, glaze, {0, 0.02, 0}, {}, {0.34, 0.04, 0.34});
             p("Lid", PM::Cylinder, trim, {0, 0.53, 0}, {}, {0.3, 0.05, 0.3});
             p("Knob", PM::Sphere, trim, {0, 0.59, 0}, {}, {0.1, 0.09, 0.1});
             p("Spout", PM::Cone, glaze, {-0.36, 0.36, 0}, {0, 0, 45}, {0.1, 0.34, 0.1});
             // Turned upright, the ring has its depth in scale.y: 1.2 times the torus's own height
             // of 0.2 gives 0.24, a broad strap. Its inner side, from x = 0.19, is buried in the
             // body, whose radius is 0.3.
             p("Handle", PM::Torus, glaze, {0.32, 0.3, 0}, {90, 0, 0}, {0.26, 1.2, 0.26});
         },
         -20, Idle{{0, 0, 0}, {0, 0, 1}, 4, 1.0f}},
        {"Cup",
         [](Parts& p) {
             const auto mug = p.Mat("Mug", C(230, 80, 70));
             p("Saucer", PM::Cylinder, p.Mat("Saucer", C(250, 250, 250)), {0, 0.02, 0}, {},
               {0.78, 0.04, 0.78});
             p("Body", PM::Cylinder, mug, {0, 0.25, 0}, {}, {0.46, 0.42, 0.46});
             p("Rim", PM::Torus, mug, {0, 0.46, 0}, {}, {0.47, 0.2, 0.47});
             // The mug is a solid cylinder that ends at 0.46. The coffee's surface is at 0.465,
             // just high enough to be seen, and the rim reaches 0.48 around it.
             p("Coffee", PM::Cylinder, p.Mat("Coffee", C(110, 60, 30)), {0, 0.455, 0}, {},
               {0.4, 0.02, 0.4});
             p("Handle", PM::Torus, mug, {0.27, 0.26, 0}, {90, 0, 0}, {0.24, 1.2, 0.24});
         },
         20},
        {"Bottle",
         [](Parts& p) {
             const auto glass = p.Mat("Glass", C(50, 165, 90));
             p("Body", PM::Cylinder, glass, {0, 0.24, 0}, {}, {0.34, 0.48, 0.34});
             // Centred on the body's top edge with the same width, so its hidden lower half leaves
             // a smooth dome from the body up to the neck.
             p("Shoulder", PM::Sphere, glass, {0, 0.48, 0}, {}, {0.34, 0.26, 0.34});
             p("Neck", PM::Cylinder, glass, {0, 0.66, 0}, {}, {0.13, 0.26, 0.13});
             p("Cap", PM::Cylinder, p.Mat("Cap", C(220, 50, 50)), {0, 0.8, 0}, {},
               {0.15, 0.06, 0.15});
             p("Label", PM::Cylinder, p.Mat("Label", C(250, 235, 190)), {0, 0.25, 0}, {},
               {0.35, 0.2, 0.35});
         }},
        {"Can",
         [](Parts& p) {
             const auto metal = p.Mat("Metal", C(200, 205, 215));
             p("Body", PM::Cylinder, p.Mat("Paint", C(220, 40, 50)), {0, 0.31, 0}, {},
               {0.42, 0.58, 0.42});
             p("Top", PM::Cylinder, metal, {0, 0.61, 0}, {}, {0.38, 0.04, 0.38});
             p("Bottom", PM::Cylinder, metal, {0, 0.01, 0}, {}, {0.38, 0.02, 0.38});
             p("Band", PM::Cylinder, p.Mat("Band", C(250, 250, 250)), {0, 0.36, 0}, {},
               {0.425, 0.14, 0.425});
             p("Tab", PM::Cube, metal, {0.05, 0.635, 0}, {}, {0.12, 0.015, 0.06});
         }},
        {"Book",
         [](Parts& p) {
             const auto cover = p.Mat("Cover", C(50, 90, 200));
             const auto gold = p.Mat("Title", C(240, 200, 60));
             // The covers are 0.03 thick and their inner faces lie at z = -0.07 and 0.07, which is
             // just where the 0.14-thick pages end.
             p("Front", PM::Cube, cover, {0, 0.4, -0.085}, {}, {0.6, 0.8, 0.03});
             p("Back", PM::Cube, cover, {0, 0.4, 0.085}, {}, {0.6, 0.8, 0.03});
             p("Spine", PM::Cube, cover, {-0.285, 0.4, 0}, {}, {0.03, 0.8, 0.2});
             p("Pages", PM::Cube, p.Mat("Pages", C(250, 245, 225)), {0.01, 0.4, 0}, {},
               {0.56, 0.76, 0.14});
             // Only 0.005 thick and centred at -0.102, so it sinks slightly into the cover's face
             // at -0.1 and stands out by 0.0045.
             p("Title", PM::Cube, gold, {0.02, 0.52, -0.102}, {}, {0.36, 0.14, 0.005});
             p("Line", PM::Cube, gold, {0.02, 0.2, -0.102}, {}, {0.36, 0.03, 0.005});
         },
         20},
        {"Pencil",
         [](Parts& p) {
             // Lying down: a standing pencil would be too thin to pick.
             p("Body", PM::Cylinder, p.Mat("Paint", C(250, 200, 40)), {0.02, 0.08, 0}, {0, 0, 90},
               {0.16, 0.6, 0.16});
             // Starts at x = -0.28, where the painted body ends, and comes to its point at -0.46.
             p("Wood", PM::Cone, p.Mat("Wood", C(235, 195, 145)), {-0.37, 0.08, 0}, {0, 0, 90},
               {0.16, 0.18, 0.16});
             // Its base at x = -0.404 has a radius of 0.025, the same as the wood at that place,
             // and its point goes 0.01 beyond the wood's. The lead therefore covers the wood's tip
             // without a step.
             p("Lead", PM::Cone, p.Mat("Lead", C(60, 60, 70)), {-0.437, 0.08, 0}, {0, 0, 90},
               {0.05, 0.066, 0.05});
             p("Ferrule", PM::Cylinder, p.Mat("Ferrule", C(200, 205, 215)), {0.35, 0.08, 0},
               {0, 0, 90}, {0.165, 0.06, 0.165});
             p("Eraser", PM::Cylinder, p.Mat("Eraser", C(245, 130, 150)), {0.42, 0.08, 0},
               {0, 0, 90}, {0.16, 0.08, 0.16});
         },
         15},
        {"Clock",
         [](Parts& p) {
             const auto ink = p.Mat("Hands", C(30, 30, 40));
             const auto bell = p.Mat("Bells", C(240, 190, 50));
             const auto leg = p.Mat("Legs", C(70, 70, 80));
             p("Body", PM::Cylinder, p.Mat("Case", C(230, 60, 60)), {0, 0.4, 0}, {90, 0, 0},
               {0.6, 0.24, 0.6});
             // The layers come forward in small steps: case front at z = -0.12, face at -0.13,
             // hands from -0.13 to -0.14.
             p("Face", PM::Cylinder, p.Mat("Face", C(250, 250, 245)), {0, 0.4, -0.12}, {90, 0, 0},
               {0.5, 0.02, 0.5});
             p("Hour", PM::Cube, ink, {0, 0.46, -0.135}, {}, {0.04, 0.13, 0.01});
             // A part turns about its own middle, so the middle is set half a length from the
             // dial's centre along the hand: 0.09 times (0.866, 0.5) gives (0.078, 0.045). That
             // keeps the inner end at (0, 0.4).
             p("Minute", PM::Cube, ink, {0.078, 0.445, -0.135}, {0, 0, -60}, {0.03, 0.18, 0.01});
             p("BellL", PM::Sphere, bell, {-0.2, 0.7, 0}, {0, 0, 30}, {0.2, 0.14, 0.2});
             p("BellR", PM::Sphere, bell, {0.2, 0.7, 0}, {0, 0, -30}, {0.2, 0.14, 0.2});
             p("LegL", PM::Cylinder, leg, {-0.18, 0.06, 0}, {}, {0.06, 0.12, 0.06});
             p("LegR", PM::Cylinder, leg, {0.18, 0.06, 0}, {}, {0.06, 0.12, 0.06});
         },
         0, Idle{{0, 0.015f, 0}, {0, 0, 1}, 4, 0.6f}},
        {"Lamp",
         [](Parts& p) {
             const auto metal = p.Mat("Metal", C(60, 60, 75));
             p("Base", PM::Cylinder, metal, {0, 0.03, 0}, {}, {0.45, 0.06, 0.45});
             p("Pole", PM::Cylinder, metal, {0, 0.3, 0}, {}, {0.05, 0.5, 0.05});
             // Unlit, so it shows its full colour whatever the lighting. It hangs down to 0.39
             // while the shade ends at 0.48, so the lower part is visible.
             p("Bulb", PM::Sphere, p.Mat("Bulb", C(255, 245, 170), true), {0, 0.47, 0}, {},
               {0.16, 0.16, 0.16});
             p("Shade", PM::Cone, p.Mat("Shade", C(250, 165, 50)), {0, 0.66, 0}, {},
               {0.56, 0.36, 0.56});
             p("Cap", PM::Cylinder, metal, {0, 0.8, 0}, {}, {0.12, 0.06, 0.12});
         }},
        {"Shoe",
         [](Parts& p) {
             const auto red = p.Mat("Upper", C(230, 50, 60));
             const auto white = p.Mat("Sole", C(250, 250, 250));
             p("Sole", PM::Cube, white, {0, 0.04, 0}, {}, {0.86, 0.08, 0.34});
             // Laid along x by the turn: 0.8 is the shoe's length and 0.22 its height, with the
             // underside at 0.05, sunk into the sole.
             p("Body", PM::Capsule, red, {0.02, 0.16, 0}, {0, 0, 90}, {0.22, 0.8, 0.32});
             p("Ankle", PM::Cylinder, red, {0.22, 0.3, 0}, {}, {0.32, 0.3, 0.3});
             p("Collar", PM::Torus, white, {0.22, 0.45, 0}, {}, {0.33, 0.4, 0.31});
             p("Toe", PM::Sphere, white, {-0.3, 0.13, 0}, {}, {0.22, 0.16, 0.32});
             p("Lace1", PM::Cube, white, {-0.08, 0.265, 0}, {0, 0, -20}, {0.05, 0.03, 0.22});
             p("Lace2", PM::Cube, white, {0.04, 0.3, 0}, {0, 0, -25}, {0.05, 0.03, 0.24});
         },
         -30},
        {"Hat",
         [](Parts& p) {
             const auto felt = p.Mat("Felt", C(40, 40, 55));
             p("Brim", PM::Cylinder, felt, {0, 0.02, 0}, {}, {0.86, 0.04, 0.86});
             p("Crown", PM::Cylinder, felt, {0, 0.34, 0}, {}, {0.5, 0.6, 0.5});
             // The band is 0.01 wider than the crown so that it shows, and the buckle is centred
             // on the band's front at z = -0.255.
             p("Band", PM::Cylinder, p.Mat("Band", C(220, 40, 60)), {0, 0.12, 0}, {},
               {0.51, 0.1, 0.51});
             p("Buckle", PM::Cube, p.Mat("Buckle", C(245, 200, 60)), {0, 0.12, -0.255}, {},
               {0.1, 0.09, 0.01});
         }},
        {"Umbrella",
         [](Parts& p) {
             const auto dark = p.Mat("Shaft", C(60, 60, 70));
             p("Canopy", PM::Cone, p.Mat("Canopy", C(230, 50, 90)), {0, 0.62, 0}, {},
               {0.9, 0.36, 0.9});
             p("Trim", PM::Torus, p.Mat("Trim", C(250, 250, 250)), {0, 0.45, 0}, {},
               {0.9, 0.25, 0.9});
             p("Tip", PM::Cylinder, dark, {0, 0.83, 0}, {}, {0.04, 0.08, 0.04});
             p("Shaft", PM::Cylinder, dark, {0, 0.3, 0}, {}, {0.035, 0.6, 0.035});
             // The ring's lowest point is at 0.06 - 0.08 = -0.02, below the shaft's end at 0, so
             // the fitting pass lifts the whole umbrella.
             p("Handle", PM::Torus, p.Mat("Handle", C(150, 90, 45)), {0.07, 0.06, 0}, {90, 0, 0},
               {0.16, 1.5, 0.16});
         },
         0, Idle{{0, 0, 0}, {0, 0, 1}, 6, 2.0f}},
        {"Ball",
         [](Parts& p) {
             // A beach ball: flattened spheres through the poles break the surface in three
             // coloured bands, front and back.
             p("Body", PM::Sphere, p.Mat("White", C(250, 250, 250)), {0, 0.4, 0}, {},
               {0.8, 0.8, 0.8});
             // Wide but only 0.6 deep, this sphere rises above the white one for about 19 degrees
             // either side of its long direction. The turns of 60 and 120 degrees for the others
             // leave white strips between the colours.
             p("Red", PM::Sphere, p.Mat("Red", C(235, 50, 50)), {0, 0.4, 0}, {}, {0.84, 0.84, 0.6});
             p("Blue", PM::Sphere, p.Mat("Blue", C(50, 110, 235)), {0, 0.4, 0}, {0, 60, 0},
               {0.84, 0.84, 0.6});
             p("Yellow", PM::Sphere, p.Mat("Yellow", C(255, 210, 40)), {0, 0.4, 0}, {0, 120, 0},
               {0.84, 0.84, 0.6});
             // Covers the pole at y = 0.82, where the three coloured spheres meet.
             p("Cap", PM::Sphere, p.Mat("White", C(250, 250, 250)), {0, 0.81, 0}, {},
               {0.16, 0.06, 0.16});
         },
         0, Idle{{0, 0.08f, 0}, {0, 0, 1}, 0, 0.8f}},
        {"Dice",
         [](Parts& p) {
             const auto pip = p.Mat("Pip", C(255, 255, 255));
             p("Body", PM::Cube, p.Mat("Body", C(220, 40, 50)), {0, 0.3, 0}, {}, {0.6, 0.6, 0.6});
             // One flat shape for each face that carries pips, thin along that face's normal. The
             // pips are centred on the faces at z = -0.3, y = 0.6 and x = 0.3, and the yaw of 25
             // turns the x side into view.
             const Vector3 front(0.12, 0.12, 0.03), top(0.13, 0.03, 0.13), side(0.03, 0.12, 0.12);
             p("Pip1", PM::Sphere, pip, {-0.15, 0.45, -0.3}, {}, front);
             p("Pip2", PM::Sphere, pip, {0, 0.3, -0.3}, {}, front);
             p("Pip3", PM::Sphere, pip, {0.15, 0.15, -0.3}, {}, front);
             p("Pip4", PM::Sphere, pip, {0, 0.6, 0}, {}, top);
             p("Pip5", PM::Sphere, pip, {0.3, 0.45, -0.15}, {}, side);
             p("Pip6", PM::Sphere, pip, {0.3, 0.15, 0.15}, {}, side);
         },
         25},
        {"Duck",
         [](Parts& p) {
             const auto yellow = p.Mat("Body", C(255, 215, 40));
             const auto wing = p.Mat("Wing", C(245, 190, 30));
             const auto eye = p.Mat("Eye", C(20, 20, 30));
             p("Body", PM::Sphere, yellow, {0, 0.27, 0}, {}, {0.72, 0.5, 0.56});
             p("Tail", PM::Cone, yellow, {0.36, 0.38, 0}, {0, 0, -55}, {0.18, 0.26, 0.2});
             p("Head", PM::Sphere, yellow, {-0.18, 0.6, 0}, {}, {0.36, 0.36, 0.36});
             p("Beak", PM::Sphere, p.Mat("Beak", C(255, 135, 20)), {-0.38, 0.56, 0}, {},
               {0.2, 0.08, 0.18});
             // Lies exactly on the head's surface: the offset from the head's middle, (-0.12,
             // 0.06, -0.12), is 0.18 long, the head's radius. Moving or resizing the head means
             // moving the eyes too.
             p("EyeL", PM::Sphere, eye, {-0.3, 0.66, -0.12}, {}, {0.06, 0.06, 0.06});
             p("EyeR", PM::Sphere, eye, {-0.3, 0.66, 0.12}, {}, {0.06, 0.06, 0.06});
             // Centred almost on the body's side, so about half of the wing's 0.06 depth stands
             // out.
             p("WingL", PM::Sphere, wing, {0.05, 0.32, -0.27}, {}, {0.34, 0.2, 0.06});
             p("WingR", PM::Sphere, wing, {0.05, 0.32, 0.27}, {}, {0.34, 0.2, 0.06});
         },
         -30, Idle{{0, 0.04f, 0}, {0, 0, 1}, 6, 1.8f}},
        {"Cactus",
         [](Parts& p) {
             const auto pot = p.Mat("Pot", C(205, 100, 60));
             const auto green = p.Mat("Cactus", C(60, 165, 70));
             p("Pot", PM::Cylinder, pot, {0, 0.12, 0}, {}, {0.4, 0.24, 0.4});
             p("Rim", PM::Cylinder, pot, {0, 0.25, 0}, {}, {0.44, 0.06, 0.44});
             p("Soil", PM::Cylinder, p.Mat("Soil", C(90, 60, 40)), {0, 0.28, 0}, {},
               {0.38, 0.02, 0.38});
             p("Stem", PM::Capsule, green, {0, 0.52, 0}, {}, {0.22, 0.56, 0.22});
             // An arm is two capsules: a level one that begins inside the stem and an upright one
             // that overlaps its outer end to form the elbow.
             p("ArmR", PM::Capsule, green, {0.16, 0.5, 0}, {0, 0, 90}, {0.1, 0.2, 0.1});
             p("ArmRUp", PM::Capsule, green, {0.23, 0.6, 0}, {}, {0.1, 0.24, 0.1});
             p("ArmL", PM::Capsule, green, {-0.15, 0.42, 0}, {0, 0, 90}, {0.09, 0.18, 0.09});
             p("ArmLUp", PM::Capsule, green, {-0.2, 0.5, 0}, {}, {0.09, 0.2, 0.09});
             p("Flower", PM::Sphere, p.Mat("Flower", C(250, 100, 160)), {0, 0.8, 0}, {},
               {0.12, 0.08, 0.12});
         },
         0, Idle{{0, 0, 0}, {0, 0, 1}, 4, 2.4f}},
        {"Flowerpot",
         [](Parts& p) {
             const auto pot = p.Mat("Pot", C(210, 110, 70));
             const auto green = p.Mat("Stem", C(60, 160, 60));
             const auto petal = p.Mat("Petal", C(240, 70, 110));
             p("Pot", PM::Cylinder, pot, {0, 0.14, 0}, {}, {0.42, 0.28, 0.42});
             p("Rim", PM::Cylinder, pot, {0, 0.3, 0}, {}, {0.48, 0.08, 0.48});
             p("Stem", PM::Cylinder, green, {0, 0.5, 0}, {}, {0.04, 0.38, 0.04});
             p("Leaf", PM::Sphere, green, {0.09, 0.47, 0}, {0, 0, -35}, {0.2, 0.06, 0.1});
             p("Centre", PM::Sphere, p.Mat("Centre", C(255, 215, 50)), {0, 0.74, -0.02}, {},
               {0.13, 0.13, 0.08});
             // Five petals stand 72 degrees apart on a circle of radius 0.12 around (0, 0.74), the
             // first straight up. Neighbouring middles are about 0.141 apart and a petal is 0.15
             // across, so they just overlap.
             for (int i = 0; i < 5; ++i) {
                 const float a = glm::radians(90.0f + 72.0f * static_cast<float>(i));
                 p("Petal" + std::to_string(i + 1), PM::Sphere, petal,
                   {0.12f * std::cos(a), 0.74f + 0.12f * std::sin(a), 0}, {}, {0.15, 0.15, 0.05});
             }
         }},
        {"Candle",
         [](Parts& p) {
             const auto gold = p.Mat("Holder", C(240, 190, 60));
             const auto wax = p.Mat("Wax", C(230, 60, 75));
             p("Dish", PM::Cylinder, gold, {0, 0.03, 0}, {}, {0.46, 0.06, 0.46});
             p("Handle", PM::Torus, gold, {0.26, 0.06, 0}, {90, 0, 0}, {0.14, 1.0, 0.14});
             p("Wax", PM::Cylinder, wax, {0, 0.3, 0}, {}, {0.22, 0.48, 0.22});
             p("Drip", PM::Sphere, wax, {0.07, 0.5, -0.09}, {}, {0.06, 0.1, 0.06});
             p("Wick", PM::Cylinder, p.Mat("Wick", C(40, 35, 30)), {0, 0.57, 0}, {},
               {0.02, 0.06, 0.02});
             p("Flame", PM::Sphere, p.Mat("Flame", C(255, 150, 30), true), {0, 0.66, 0}, {},
               {0.09, 0.16, 0.09});
             // Set forward so that its front is at z = -0.055, ahead of the flame's -0.045;
             // centred inside the flame it would be hidden.
             p("Core", PM::Sphere, p.Mat("Core", C(255, 240, 120), true), {0, 0.64, -0.03}, {},
               {0.05, 0.08, 0.05});
         },
         0, Idle{{0, 0, 0}, {0, 0, 1}, 3, 0.7f}},
        {"Bucket",
         [](Parts& p) {
             const auto metal = p.Mat("Metal", C(200, 205, 215));
             p("Body", PM::Cylinder, p.Mat("Paint", C(50, 120, 220)), {0, 0.25, 0}, {},
               {0.56, 0.5, 0.56});
             p("Band", PM::Cylinder, p.Mat("Band", C(30, 80, 170)), {0, 0.12, 0}, {},
               {0.57, 0.05, 0.57});
             p("Inside", PM::Cylinder, p.Mat("Inside", C(25, 60, 120)), {0, 0.49, 0}, {},
               {0.5, 0.01, 0.5});
             p("Rim", PM::Torus, metal, {0, 0.5, 0}, {}, {0.6, 0.3, 0.6});
             // A full ring standing upright around the rim's middle: the upper half is the handle,
             // reaching y = 0.79, and the lower half runs down into the body.
             p("Handle", PM::Torus, metal, {0, 0.5, 0}, {90, 0, 0}, {0.58, 0.5, 0.58});
         }},
        {"Bell",
         [](Parts& p) {
             const auto brass = p.Mat("Brass", C(245, 195, 50));
             p("Dome", PM::Sphere, brass, {0, 0.56, 0}, {}, {0.42, 0.4, 0.42});
             p("Flare", PM::Cone, brass, {0, 0.4, 0}, {}, {0.64, 0.6, 0.64});
             p("Lip", PM::Torus, brass, {0, 0.11, 0}, {}, {0.66, 0.5, 0.66});
             // Hangs to y = -0.02, below the lip, and so is the part that touches the ground after
             // fitting.
             p("Clapper", PM::Sphere, p.Mat("Clapper", C(120, 80, 30)), {0, 0.05, 0}, {},
               {0.14, 0.14, 0.14});
             p("Loop", PM::Torus, brass, {0, 0.8, 0}, {90, 0, 0}, {0.14, 1.5, 0.14});
         },
         0, Idle{{0, 0, 0}, {0, 0, 1}, 12, 1.2f}},
        {"Key",
         [](Parts& p) {
             const auto gold = p.Mat("Metal", C(240, 190, 50));
             p("Bow", PM::Torus, gold, {-0.26, 0.3, 0}, {90, 0, 0}, {0.34, 1.6, 0.34});
             p("Collar", PM::Cylinder, gold, {-0.05, 0.3, 0}, {0, 0, 90}, {0.1, 0.05, 0.1});
             // Runs from -0.11, inside the bow's ring, to 0.39, and so joins the bow, the collar
             // and both teeth.
             p("Shaft", PM::Cylinder, gold, {0.14, 0.3, 0}, {0, 0, 90}, {0.07, 0.5, 0.07});
             // Both teeth end at 0.28, a little above the shaft's underside at 0.265; their
             // different lengths show only below.
             p("Tooth1", PM::Cube, gold, {0.26, 0.22, 0}, {}, {0.05, 0.12, 0.05});
             p("Tooth2", PM::Cube, gold, {0.35, 0.2, 0}, {}, {0.06, 0.16, 0.05});
         }},
        {"Magnet",
         [](Parts& p) {
             const auto red = p.Mat("Body", C(225, 40, 40));
             const auto steel = p.Mat("Pole", C(210, 215, 225));
             p("LegL", PM::Cube, red, {-0.2, 0.36, 0}, {}, {0.16, 0.48, 0.18});
             p("LegR", PM::Cube, red, {0.2, 0.36, 0}, {}, {0.16, 0.48, 0.18});
             p("Bar", PM::Cube, red, {0, 0.08, 0}, {}, {0.56, 0.16, 0.18});
             // Begins where the red leg ends, at 0.60, and is slightly thicker so that it looks
             // like a fitted cap.
             p("PoleL", PM::Cube, steel, {-0.2, 0.67, 0}, {}, {0.165, 0.14, 0.185});
             p("PoleR", PM::Cube, steel, {0.2, 0.67, 0}, {}, {0.165, 0.14, 0.185});
         }},
        {"Hammer",
         [](Parts& p) {
             const auto steel = p.Mat("Head", C(90, 95, 110));
             p("Head", PM::Cube, steel, {0.05, 0.72, 0}, {}, {0.42, 0.16, 0.16});
             p("Face", PM::Cylinder, steel, {-0.2, 0.72, 0}, {0, 0, 90}, {0.2, 0.1, 0.2});
             // Turned 120 degrees, the cone points outward and down from the head's end.
             p("Claw", PM::Cone, steel, {0.3, 0.68, 0}, {0, 0, -120}, {0.1, 0.18, 0.12});
             p("Handle", PM::Cylinder, p.Mat("Handle", C(175, 115, 60)), {0.05, 0.35, 0}, {},
               {0.08, 0.62, 0.08});
             p("Grip", PM::Capsule, p.Mat("Grip", C(220, 50, 50)), {0.05, 0.17, 0}, {},
               {0.11, 0.3, 0.11});
         }},
        {"Anvil",
         [](Parts& p) {
             const auto iron = p.Mat("Iron", C(70, 75, 90));
             p("Base", PM::Cube, iron, {0, 0.07, 0}, {}, {0.5, 0.14, 0.34});
             p("Waist", PM::Cube, iron, {0, 0.22, 0}, {}, {0.26, 0.18, 0.22});
             p("Top", PM::Cube, iron, {0.06, 0.39, 0}, {}, {0.58, 0.16, 0.3});
             // The wide end is at x = -0.23, flush with the end of the top block, and the point
             // lies at -0.49.
             p("Horn", PM::Cone, iron, {-0.36, 0.41, 0}, {0, 0, 90}, {0.14, 0.26, 0.14});
             p("Face", PM::Cube, p.Mat("Face", C(150, 155, 170)), {0.06, 0.472, 0}, {},
               {0.58, 0.01, 0.3});
         },
         -15},
        {"Dumbbell",
         [](Parts& p) {
             const auto steel = p.Mat("Steel", C(200, 205, 215));
             const auto plate = p.Mat("Plate", C(70, 80, 210));
             const auto inner = p.Mat("Inner", C(110, 120, 235));
             p("Bar", PM::Cylinder, steel, {0, 0.15, 0}, {0, 0, 90}, {0.07, 0.76, 0.07});
             // Builds both ends from one description by mirroring x. On the right, the inner plate
             // spans 0.16 to 0.22, the big one 0.22 to 0.32, and the cap 0.34 to 0.38, where the
             // bar ends.
             for (const float s : {-1.0f, 1.0f}) {
                 const char* side = s < 0 ? "L" : "R";
                 p(std::string("Plate") + side, PM::Cylinder, plate, {0.27f * s, 0.15f, 0},
                   {0, 0, 90}, {0.3, 0.1, 0.3});
                 p(std::string("Inner") + side, PM::Cylinder, inner, {0.19f * s, 0.15f, 0},
                   {0, 0, 90}, {0.22, 0.06, 0.22});
                 p(std::string("Cap") + side, PM::Cylinder, steel, {0.36f * s, 0.15f, 0},
                   {0, 0, 90}, {0.1, 0.04, 0.1});
             }
         },
         -15},
        {"Present",
         [](Parts& p) {
             const auto paper = p.Mat("Paper", C(230, 50, 70));
             const auto ribbon = p.Mat("Ribbon", C(255, 215, 60));
             p("Box", PM::Cube, paper, {0, 0.27, 0}, {}, {0.54, 0.54, 0.54});
             p("Lid", PM::Cube, paper, {0, 0.55, 0}, {}, {0.58, 0.1, 0.58});
             // Sized against the lid, the widest part: 0.59 against 0.58 across, and up to 0.61
             // against the lid's top at 0.60. The ribbon thus shows on the sides and the top, and
             // the second one crosses it.
             p("RibbonX", PM::Cube, ribbon, {0, 0.305, 0}, {}, {0.59, 0.61, 0.1});
             p("RibbonZ", PM::Cube, ribbon, {0, 0.305, 0}, {}, {0.1, 0.61, 0.59});
             // The opposite turns of the two loops raise their outer ends, which gives the bow its
             // shape.
             p("LoopL", PM::Sphere, ribbon, {-0.1, 0.66, 0}, {0, 0, -30}, {0.22, 0.12, 0.1});
             p("LoopR", PM::Sphere, ribbon, {0.1, 0.66, 0}, {0, 0, 30}, {0.22, 0.12, 0.1});
             p("Knot", PM::Sphere, ribbon, {0, 0.63, 0}, {}, {0.1, 0.1, 0.1});
         },
         0, Idle{{0, 0.05f, 0}, {0, 1, 0}, 10, 1.6f}},
        {"Trophy",
         [](Parts& p) {
             const auto gold = p.Mat("Gold", C(245, 195, 45));
             p("Base", PM::Cube, p.Mat("Base", C(110, 60, 40)), {0, 0.06, 0}, {},
               {0.42, 0.12, 0.32});
             p("Plinth", PM::Cube, gold, {0, 0.15, 0}, {}, {0.28, 0.06, 0.22});
             p("Stem", PM::Cylinder, gold, {0, 0.26, 0}, {}, {0.08, 0.18, 0.08});
             p("Knot", PM::Sphere, gold, {0, 0.3, 0}, {}, {0.14, 0.08, 0.14});
             // Turned upside down so that the wide end is the cup's mouth at 0.74, where the rim
             // lies. The point ends at 0.30, hidden in the knot.
             p("Cup", PM::Cone, gold, {0, 0.52, 0}, {180, 0, 0}, {0.48, 0.44, 0.48});
             p("Rim", PM::Torus, gold, {0, 0.74, 0}, {}, {0.5, 0.4, 0.5});
             p("HandleL", PM::Torus, gold, {-0.25, 0.58, 0}, {90, 0, 0}, {0.18, 1.4, 0.18});
             p("HandleR", PM::Torus, gold, {0.25, 0.58, 0}, {90, 0, 0}, {0.18, 1.4, 0.18});
         },
         0, Idle{{0, 0, 0}, {0, 1, 0}, 15, 3.0f}},
        {"Fish",
         [](Parts& p) {
             const auto orange = p.Mat("Scales", C(250, 130, 40));
             const auto white = p.Mat("Stripe", C(250, 250, 250));
             p("Body", PM::Sphere, orange, {0, 0.25, 0}, {}, {0.7, 0.4, 0.25});
             // The narrow end points at the body and is buried 0.04 deep in it; the small z scale
             // flattens the cone into a fin.
             p("Tail", PM::Cone, orange, {0.42, 0.25, 0}, {0, 0, 90}, {0.28, 0.22, 0.07});
             p("Fin", PM::Cone, orange, {0.02, 0.47, 0}, {0, 0, 30}, {0.18, 0.14, 0.05});
             // The body is about 0.383 high at this x, so a band 0.4 high just breaks the surface.
             // The other band sits nearer the tail, where the body is slimmer, and is smaller to
             // match.
             p("Band1", PM::Sphere, white, {-0.1, 0.25, 0}, {}, {0.06, 0.4, 0.26});
             p("Band2", PM::Sphere, white, {0.15, 0.25, 0}, {}, {0.06, 0.36, 0.24});
             p("Eye", PM::Sphere, white, {-0.22, 0.3, -0.09}, {}, {0.09, 0.09, 0.04});
             p("Pupil", PM::Sphere, p.Mat("Pupil", C(20, 20, 30)), {-0.23, 0.3, -0.11}, {},
               {0.045, 0.045, 0.02});
         },
         -15, Idle{{0, 0.03f, 0}, {1, 0, 0}, 10, 0.9f}},
    };
    return kinds;
}

// Compares names exactly, including case, and returns a pointer into the constant table, or null
// when there is no such kind.
const ItemKind* FindKind(std::string_view name) {
    for (const ItemKind& k : Kinds())
        if (name == k.name) return &k;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& ItemModelNames() {
    // Taken from the same table that the builder looks in, so each name listed here can be built.
    // The list is made once and returned by reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const ItemKind& k : Kinds()) out.emplace_back(k.name);
        return out;
    }();
    return names;
}

// Builds the named item under a new "Model" child of root: lay out the parts, turn them, measure
// them, fit them, then add the idle motion. The returned box is in the model's space. An unknown
// name throws before anything is created, so root stays as it was.
ItemModelInfo BuildItemModel(GameObject& root, std::string_view name) {
    const ItemKind* kind = FindKind(name);
    if (!kind)
        throw ContentError("Item/" + std::string(name), 0, 0,
                           "no model is built for item \"" + std::string(name) + "\"");

    GameObject& model = root.CreateChild("Model");
    Parts parts(model, name);
    kind->build(parts);
    // A reference to the child list, read by both loops below; they change the children's
    // transforms but never add or remove a child.
    const std::vector<Transform*>& children = model.transform().children();

    // The turn is applied to the parts, not to "Model", whose own transform stays untouched. Both
    // position and rotation need it: position alone would move the parts round without turning
    // them. With -30 degrees the duck's beak goes from (-0.38, 0.56, 0) to about (-0.33, 0.56,
    // -0.19).
    if (kind->yaw != 0) {
        const Quaternion turn = AngleAxis(kind->yaw, Vector3(0, 1, 0));
        for (Transform* t : children) {
            t->SetLocalPosition(turn * t->localPosition());
            t->SetLocalRotation(turn * t->localRotation());
        }
    }

    // Fit: centre in x and z, lowest point on the ground, longest side at most kItemFit.
    Bounds laid;
    // Measured after the turn, because a long item takes up a different width and depth once it is
    // turned.
    Collect(model.transform(), glm::mat4(1), laid);
    const Vector3 size = laid.size();
    const float longest = std::max({size.x, size.y, size.z});
    // Only shrinks: an item twice as long as kItemFit gets k = 0.5, a smaller one keeps its size
    // with k = 1.
    const float k = longest > kItemFit ? kItemFit / longest : 1.0f;
    // The middle of the footprint at ground level, which becomes the model's origin. For the key
    // it is (-0.02, 0.12, 0), so the whole key moves down by 0.12.
    const Vector3 anchor(laid.center().x, laid.lo.y, laid.center().z);
    for (Transform* t : children) {
        // Shift first, then scale, so that the anchor itself lands on the origin. With the same k
        // on all axes the rotations need no change and the proportions hold.
        t->SetLocalPosition((t->localPosition() - anchor) * k);
        t->SetLocalScale(t->localScale() * k);
    }

    ItemModelInfo info;
    // Goes through the same shift and scale as the parts: x and z come out as 0 and y as half the
    // fitted height.
    info.boxCenter = (laid.center() - anchor) * k;
    // The margin grows the box around an unchanged centre, so its underside lies 0.04 below the
    // ground.
    info.boxSize = size * k + Vector3(2 * kBoxMargin);
    // Kinds without an idle motion get no Animation component at all.
    if (kind->idle) {
        auto& anim = model.AddComponent<Animation>();
        anim.bob = kind->idle->bob;
        anim.swayAxis = kind->idle->swayAxis;
        anim.swayDegrees = kind->idle->swayDegrees;
        anim.period = kind->idle->period;
        info.idle = true;
        // Set only for items that change position, like the duck; the banana, which just sways,
        // gets false. Comparing with zero exactly is fine because the values come straight from
        // the table.
        info.fixAnim = kind->idle->bob != Vector3(0);
    }
    return info;
}

}  // namespace eq::content
