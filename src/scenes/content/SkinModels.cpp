// SkinModels — the catalogue rows and the builders of every skin.
//
// The balance skins share one layout and differ by a look (colours, the shapes of the bar, the
// caps and the foot, how many bands ring the bar, whether the trim glows). The slot stands are
// different enough from one another that each has its own small builder.
#include "scenes/content/SkinModels.h"

#include <cmath>

#include "platform/ContentError.h"
#include "platform/Contract.h"
#include "platform/MeshRenderer.h"

namespace eq::content {

namespace {

using PM = PrimitiveMesh;

// Channels run from 0 to 255, and alpha defaults to opaque. The translucent parts, such as the Ice
// bar at 225, pass a fourth value.
Color C(int r, int g, int b, int a = 255) {
    return Color::Bytes(r, g, b, a);
}

// Adds one child with its own transform and mesh. The builders hang their parts directly on root,
// so one part's uneven scale doesn't stretch another. The child is returned so that a caller can
// adjust it further, as Rod does with the rotation.
GameObject& Part(GameObject& parent, std::string name, PM mesh, Material look, Vector3 pos,
                 Vector3 eulerDeg, Vector3 scale) {
    GameObject& part = parent.CreateChild(std::move(name));
    part.transform().SetLocalPosition(pos);
    part.transform().SetLocalEulerAngles(eulerDeg);
    part.transform().SetLocalScale(scale);
    part.AddComponent<MeshRenderer>(mesh, std::move(look));
    return part;
}

// ---- The catalogue ----

std::vector<SkinInfo> Catalogue(const char* kind, std::initializer_list<const char*> names,
                                std::initializer_list<int> costs, std::initializer_list<int> ads) {
    std::vector<SkinInfo> out;
    // These two iterators advance in step with names, and names alone ends the loop, so all three
    // lists must have the same length.
    auto cost = costs.begin();
    auto video = ads.begin();
    // The number in the picture name is the row's position. The third scale row becomes Gold,
    // "Skin/Scale_2", cost 2000, ads 3, so reordering rows also changes which icon a skin shows.
    int i = 0;
    for (const char* name : names)
        out.push_back(
            {name, std::string("Skin/") + kind + "_" + std::to_string(i++), *cost++, *video++});
    return out;
}

// Valid indices run from 0 to count - 1: with a count of 7, 6 passes and 7 or -1 throws. The
// builders call this before indexing a table or adding a part, so a bad index leaves root
// untouched.
void CheckSkin(int skin, int count, const char* kind) {
    if (skin < 0 || skin >= count)
        throw ContentError(std::string("Skin/") + kind, 0, 0,
                           "no " + std::string(kind) + " skin " + std::to_string(skin) +
                               " (there are " + std::to_string(count) + ")");
}

// ---- The balance ----

struct ScaleLook {
    const char* key;
    // The rows in Look() are filled by position, so their colours must keep this order: bar, hub,
    // trim, pan, string, foot.
    Color bar, hub, trim, pan, string, foot;
    bool glow;  // trim and strings drawn unlit, as lit tubes
    PM barMesh, capMesh, footMesh;
    int bands;  // rings around the bar on each side of the hub
};

const ScaleLook& Look(int skin) {
    static const ScaleLook looks[kScaleSkins] = {
        {"Wood", C(175, 115, 60), C(130, 80, 45), C(230, 180, 90), C(195, 135, 75), C(90, 60, 40),
         C(140, 90, 50), false, PM::Cube, PM::Cube, PM::Cube, 0},
        {"Silver", C(200, 205, 215), C(160, 165, 180), C(240, 243, 250), C(215, 220, 230),
         C(150, 155, 165), C(120, 125, 140), false, PM::Cylinder, PM::Sphere, PM::Cylinder, 1},
        {"Gold", C(245, 195, 50), C(215, 155, 30), C(255, 230, 120), C(250, 205, 70),
         C(200, 150, 40), C(180, 120, 30), false, PM::Cylinder, PM::Sphere, PM::Cylinder, 1},
        {"Candy", C(255, 115, 175), C(110, 200, 255), C(255, 255, 255), C(255, 170, 210),
         C(255, 255, 255), C(140, 215, 150), false, PM::Capsule, PM::Sphere, PM::Cylinder, 2},
        {"Marble", C(235, 235, 240), C(200, 200, 210), C(205, 170, 90), C(245, 245, 248),
         C(120, 120, 130), C(220, 220, 228), false, PM::Cube, PM::Cube, PM::Cube, 1},
        {"Ice", C(170, 225, 255, 225), C(130, 200, 250), C(235, 250, 255), C(190, 235, 255, 225),
         C(220, 245, 255), C(150, 210, 245), false, PM::Capsule, PM::Cone, PM::Cylinder, 0},
        {"Neon", C(35, 30, 70), C(50, 40, 90), C(0, 255, 230), C(40, 35, 80), C(255, 60, 200),
         C(25, 20, 50), true, PM::Cube, PM::Cube, PM::Cube, 2},
    };
    EQ_EXPECT(skin >= 0 && skin < kScaleSkins, "a scale skin's look is one of the catalogue's");
    return looks[skin];
}

// Builds names such as "Scale_Gold/Trim". The beam, pan and stand builders use the same part name
// with the same colour and unlit flag, so a given name describes one look within a skin.
Material Mat(const ScaleLook& look, const char* part, Color color, bool unlit = false) {
    return Material{std::string("Scale_") + look.key + "/" + part, color, unlit};
}

// A thin rod of the given thickness from a to b.
void Rod(GameObject& parent, std::string name, const Material& look, Vector3 a, Vector3 b,
         float thickness) {
    // The two ends must differ, because the direction is found by dividing by the length. For
    // StringL, from (-1.2, 0, 0) to (0, 3.3, 0), the length is about 3.51, the centre is (-0.6,
    // 1.65, 0) and the lean from vertical is about 20 degrees.
    const Vector3 d = b - a;
    const float length = glm::length(d);
    const Vector3 up(0, 1, 0);
    const Vector3 dir = d / length;
    // The cylinder stands along y, so the turn needed is the one that carries up onto dir, about
    // the line perpendicular to both.
    const Vector3 axis = glm::cross(up, dir);
    Quaternion turn = QuatIdentity();
    // For a vertical rod the cross product vanishes and gives no axis to turn about. Leaving it
    // unturned is right even when it points down, since a cylinder looks the same either way up.
    if (glm::length(axis) > 1e-5f)
        turn = AngleAxis(glm::degrees(std::acos(glm::clamp(glm::dot(up, dir), -1.0f, 1.0f))), axis);
    GameObject& rod = Part(parent, std::move(name), PM::Cylinder, look, (a + b) * 0.5f, {},
                           {thickness, length, thickness});
    // Replaces the zero Euler angles given to Part, which has no quaternion parameter.
    rod.transform().SetLocalRotation(turn);
}

}  // namespace

// A new balance skin needs a row here, a row at the same index in Look() and a higher kScaleSkins,
// since CheckSkin tests against that constant and not this list's size.
const std::vector<SkinInfo>& ScaleSkins() {
    static const std::vector<SkinInfo> skins =
        Catalogue("Scale", {"Wood", "Silver", "Gold", "Candy", "Marble", "Ice", "Neon"},
                  {0, 1000, 2000, 2500, 3000, 4000, 5000}, {0, 2, 3, 3, 4, 4, 5});
    return skins;
}

// Positions here match the case numbers in BuildRootStand, and the names become part of its
// material names.
const std::vector<SkinInfo>& RootSkins() {
    static const std::vector<SkinInfo> skins =
        Catalogue("Root", {"Wood", "Woody", "Stone", "Cushion", "Crystal", "Candy", "Neon"},
                  {0, 500, 800, 1200, 2000, 2500, 3500}, {0, 1, 2, 2, 3, 3, 4});
    return skins;
}

void BuildScaleBeam(GameObject& root, int skin) {
    CheckSkin(skin, kScaleSkins, "Scale");
    const ScaleLook& l = Look(skin);
    const Material bar = Mat(l, "Bar", l.bar);
    const Material trim = Mat(l, "Trim", l.trim, l.glow);
    const float t = 0.24f;  // bar thickness
    // A cube can be stretched along x directly. The other bar meshes stand along y, so their
    // length goes into the y scale and a quarter turn about z lays them flat.
    if (l.barMesh == PM::Cube)
        Part(root, "Bar", PM::Cube, bar, {0, 0, 0}, {}, {6.4f, t, t});
    else
        Part(root, "Bar", l.barMesh, bar, {0, 0, 0}, {0, 0, 90}, {t, 6.4f, t});
    // Turned to face along z, the hub is 0.36 deep and so stands out from the 0.24 bar on both
    // sides. The pin's centre at z = -0.2 lies just beyond the hub's front face at -0.18, so it
    // shows as a stud.
    Part(root, "Hub", PM::Cylinder, Mat(l, "Hub", l.hub), {0, 0, 0}, {90, 0, 0}, {0.7, 0.36, 0.7});
    Part(root, "Pin", PM::Sphere, trim, {0, 0, -0.2}, {}, {0.22, 0.22, 0.22});
    for (const float s : {-1.0f, 1.0f}) {
        const std::string side = s < 0 ? "L" : "R";
        // The cone isn't turned along the bar: it stands upright, hence the taller y size.
        const Vector3 capSize = l.capMesh == PM::Cone
                                    ? Vector3(0.3, 0.5, 0.3)
                                    : Vector3(l.capMesh == PM::Cube ? 0.36f : 0.42f);
        Part(root, "Cap" + side, l.capMesh, trim, {3.0f * s, 0, 0}, {}, capSize);
        // Rings around the bar, evenly between the hub and the cap.
        for (int i = 0; i < l.bands; ++i) {
            // Dividing by bands + 1 keeps rings off both the hub and the cap: one band sits at
            // 1.5, two sit at 1.0 and 2.0. With zero bands the loop doesn't run.
            const float x = 3.0f * static_cast<float>(i + 1) / static_cast<float>(l.bands + 1);
            // An unturned torus lies flat, like the pan's rim, so the quarter turn about z makes
            // it circle the bar.
            Part(root, "Band" + side + std::to_string(i + 1), PM::Torus, trim, {x * s, 0, 0},
                 {0, 0, 90}, {0.34, 0.5, 0.34});
        }
    }
}

void BuildScalePan(GameObject& root, int skin) {
    CheckSkin(skin, kScaleSkins, "Scale");
    const ScaleLook& l = Look(skin);
    const Material pan = Mat(l, "Pan", l.pan);
    const Material trim = Mat(l, "Trim", l.trim, l.glow);
    // Centred half its height below zero, which puts the top surface exactly at y = 0, where items
    // rest.
    Part(root, "Dish", PM::Cylinder, pan, {0, -0.06, 0}, {}, {2.6, 0.12, 2.6});
    // Spans y from -0.40 to -0.04, so its top is buried in the dish and just the rounded underside
    // shows.
    Part(root, "Bowl", PM::Sphere, pan, {0, -0.22, 0}, {}, {2.3, 0.36, 2.3});
    Part(root, "Rim", PM::Torus, trim, {0, -0.05, 0}, {}, {2.72, 0.4, 2.72});
    // Three strings, left, right and back, so nothing crosses in front of what lies on the pan.
    const Vector3 knot(0, 3.3f, 0);
    const Material string = Mat(l, "String", l.string, l.glow);
    // The strings start 1.2 from the centre, inside the dish's 1.3 radius, and share the knot as
    // their upper end. Moving the knot moves all three.
    Rod(root, "StringL", string, {-1.2f, 0, 0}, knot, 0.05f);
    Rod(root, "StringR", string, {1.2f, 0, 0}, knot, 0.05f);
    Rod(root, "StringB", string, {0, 0, 1.2f}, knot, 0.05f);
    Part(root, "Knot", PM::Sphere, trim, knot, {}, {0.18, 0.18, 0.18});
    // Stood upright, the ring reaches 3.45 + 0.15 = 3.6, the hook height the balance is laid out
    // around.
    Part(root, "Hook", PM::Torus, trim, {0, 3.45, 0}, {90, 0, 0}, {0.3, 1.0, 0.3});
}

void BuildScaleLine(GameObject& root, int skin) {
    CheckSkin(skin, kScaleSkins, "Scale");
    const ScaleLook& l = Look(skin);
    const Material foot = Mat(l, "Foot", l.foot);
    const Material trim = Mat(l, "Trim", l.trim, l.glow);
    // With this setback the post's front is at 0.3 - 0.17 = 0.13, just behind the bar's back face
    // at 0.12, so the bar can turn without cutting into the post.
    const float z = 0.3f;
    // The look's footMesh is tested just for Cube; any other value gives the round foot.
    if (l.footMesh == PM::Cube) {
        Part(root, "Foot", PM::Cube, foot, {0, 0.15, z}, {}, {2.2, 0.3, 1.3});
        Part(root, "Step", PM::Cube, Mat(l, "Hub", l.hub), {0, 0.4, z}, {}, {1.2, 0.2, 0.9});
    } else {
        Part(root, "Foot", PM::Cylinder, foot, {0, 0.15, z}, {}, {2.0, 0.3, 1.6});
        Part(root, "Step", PM::Cylinder, Mat(l, "Hub", l.hub), {0, 0.4, z}, {}, {1.1, 0.2, 0.9});
    }
    // The parts stack without gaps: foot from 0 to 0.3, step to 0.5, post to 7.0, the pivot
    // height. Changing one height means shifting the parts above it.
    Part(root, "Post", PM::Cylinder, Mat(l, "Bar", l.bar), {0, 3.75, z}, {}, {0.34, 6.5, 0.34});
    Part(root, "Collar", PM::Cylinder, trim, {0, 6.7, z}, {}, {0.5, 0.16, 0.5});
    Part(root, "Top", PM::Sphere, Mat(l, "Hub", l.hub), {0, 7.0, z}, {}, {0.44, 0.44, 0.44});
}

void BuildRootStand(GameObject& root, int skin) {
    CheckSkin(skin, kRootSkins, "Root");
    const std::string key = "Root_" + RootSkins()[static_cast<size_t>(skin)].name + "/";
    // Holds key by reference, so it must not outlive this call.
    auto mat = [&key](const char* part, Color c, bool unlit = false) {
        return Material{key + part, c, unlit};
    };
    // After CheckSkin, the default case is reached by index 6 alone. If kRootSkins grows, a new
    // skin without its own case would get the dark plinth.
    switch (skin) {
        case 0: {  // a planed wooden block
            const Material grain = mat("Grain", C(150, 95, 50));
            // The body stops just under the top board, so the two never share a surface.
            Part(root, "Block", PM::Cube, mat("Wood", C(195, 135, 75)), {0, -0.18, 0}, {},
                 {1.3, 0.34, 1.3});
            Part(root, "Top", PM::Cube, mat("Top", C(225, 175, 115)), {0, -0.02, 0}, {},
                 {1.22, 0.04, 1.22});
            // The grain strips are centred just beyond the block's front face at -0.65, so they
            // stand out by 0.007 instead of sharing its surface and flickering.
            Part(root, "Grain1", PM::Cube, grain, {0, -0.12, -0.652}, {}, {1.2, 0.03, 0.01});
            Part(root, "Grain2", PM::Cube, grain, {0, -0.25, -0.652}, {}, {1.2, 0.03, 0.01});
            break;
        }
        case 1: {  // a tree stump with a mushroom at its foot
            const Material bark = mat("Bark", C(120, 75, 40));
            Part(root, "Stump", PM::Cylinder, bark, {0, -0.18, 0}, {}, {1.3, 0.34, 1.3});
            Part(root, "Top", PM::Cylinder, mat("Heart", C(230, 190, 130)), {0, -0.015, 0}, {},
                 {1.18, 0.03, 1.18});
            Part(root, "Ring", PM::Torus, mat("Ring", C(185, 135, 80)), {0, -0.006, 0}, {},
                 {0.8, 0.04, 0.8});
            Part(root, "RootL", PM::Capsule, bark, {-0.56, -0.27, 0}, {0, 0, 70},
                 {0.12, 0.24, 0.12});
            Part(root, "RootR", PM::Capsule, bark, {0.56, -0.27, 0}, {0, 0, -70},
                 {0.12, 0.24, 0.12});
            Part(root, "MushroomStem", PM::Cylinder, mat("MushroomStem", C(250, 245, 230)),
                 {-0.42, -0.29, -0.6}, {}, {0.06, 0.1, 0.06});
            // The cap's underside reaches -0.27, below the stem's top at -0.24, so the two join
            // without a gap.
            Part(root, "MushroomCap", PM::Sphere, mat("MushroomCap", C(230, 50, 50)),
                 {-0.42, -0.23, -0.6}, {}, {0.16, 0.08, 0.16});
            break;
        }
        case 2: {  // a stone slab with a patch of moss
            Part(root, "Slab", PM::Cube, mat("Stone", C(140, 145, 155)), {0, -0.18, 0}, {},
                 {1.3, 0.34, 1.3});
            Part(root, "Top", PM::Cube, mat("Top", C(175, 180, 190)), {0, -0.02, 0}, {},
                 {1.2, 0.04, 1.2});
            // Mostly sunk into the slab: it reaches z = -0.67, which leaves a low bulge 0.02 proud
            // of the front.
            Part(root, "Moss", PM::Sphere, mat("Moss", C(90, 170, 70)), {0.35, -0.1, -0.64}, {},
                 {0.42, 0.14, 0.06});
            Part(root, "Crack", PM::Cube, mat("Crack", C(95, 100, 110)), {-0.3, -0.2, -0.652},
                 {0, 0, 30}, {0.02, 0.2, 0.01});
            break;
        }
        case 3: {  // a velvet cushion with gold tassels
            const Material velvet = mat("Velvet", C(200, 40, 75));
            const Material gold = mat("Tassel", C(245, 195, 50));
            Part(root, "Base", PM::Cube, velvet, {0, -0.22, 0}, {}, {1.2, 0.26, 1.2});
            // The puff overlaps the base and peaks at exactly y = 0, so the cushion keeps the same
            // top height as the flat stands.
            Part(root, "Puff", PM::Sphere, velvet, {0, -0.1, 0}, {}, {1.32, 0.2, 1.32});
            Part(root, "Button", PM::Sphere, gold, {0, -0.01, 0}, {}, {0.12, 0.02, 0.12});
            for (int i = 0; i < 4; ++i) {
                // The low bit of i picks the x side and the high bit the z side: 0 to 3 give
                // (-,-), (+,-), (-,+), (+,+), one tassel per corner.
                const float x = i % 2 ? 0.6f : -0.6f, z = i / 2 ? 0.6f : -0.6f;
                Part(root, "Tassel" + std::to_string(i + 1), PM::Sphere, gold, {x, -0.3f, z}, {},
                     {0.12, 0.12, 0.12});
            }
            break;
        }
        case 4: {  // a cut crystal with shards around it
            const Material shard = mat("Shard", C(170, 100, 240));
            // Turned 45 degrees, the 0.92 square measures about 1.3 from corner to corner,
            // matching the other stands' width. The corners point along x and z, where the shards
            // stand.
            Part(root, "Gem", PM::Cube, mat("Crystal", C(120, 215, 255, 230)), {0, -0.18, 0},
                 {0, 45, 0}, {0.92, 0.34, 0.92});
            Part(root, "Top", PM::Cube, mat("Glow", C(215, 245, 255), true), {0, -0.02, 0},
                 {0, 45, 0}, {0.86, 0.04, 0.86});
            Part(root, "ShardL", PM::Cone, shard, {-0.55, -0.2, 0}, {}, {0.18, 0.3, 0.18});
            Part(root, "ShardR", PM::Cone, shard, {0.55, -0.2, 0}, {}, {0.18, 0.3, 0.18});
            Part(root, "ShardF", PM::Cone, shard, {0, -0.2, -0.55}, {}, {0.18, 0.3, 0.18});
            Part(root, "ShardB", PM::Cone, shard, {0, -0.2, 0.55}, {}, {0.18, 0.3, 0.18});
            break;
        }
        case 5: {  // a frosted cake tier
            const Material white = mat("Stripe", C(255, 255, 255));
            Part(root, "Cake", PM::Cylinder, mat("Sponge", C(255, 130, 180)), {0, -0.18, 0}, {},
                 {1.3, 0.34, 1.3});
            // Slightly wider than the 1.3 cake, so the stripes show outside its wall.
            Part(root, "StripeTop", PM::Torus, white, {0, -0.1, 0}, {}, {1.34, 0.3, 1.34});
            Part(root, "StripeLow", PM::Torus, white, {0, -0.25, 0}, {}, {1.34, 0.3, 1.34});
            Part(root, "Icing", PM::Cylinder, mat("Icing", C(255, 240, 200)), {0, -0.02, 0}, {},
                 {1.22, 0.04, 1.22});
            // Its centre is about 0.67 from the axis, against a cake radius of 0.65, so it sits
            // half sunk in the side. Its top, at -0.06, stays below the surface where an item
            // stands.
            Part(root, "Cherry", PM::Sphere, mat("Cherry", C(220, 20, 50)), {0.45, -0.12, -0.5}, {},
                 {0.12, 0.12, 0.12});
            break;
        }
        default: {  // a dark plinth edged with glowing tubes
            const Material pink = mat("GlowPink", C(255, 60, 200), true);
            const Material cyan = mat("GlowCyan", C(0, 255, 230), true);
            Part(root, "Base", PM::Cube, mat("Body", C(30, 28, 55)), {0, -0.2, 0}, {},
                 {1.3, 0.3, 1.3});
            Part(root, "Top", PM::Cube, mat("Top", C(45, 40, 80)), {0, -0.025, 0}, {},
                 {1.3, 0.05, 1.3});
            // The side tubes a hair lower than the front and back ones, where they cross.
            Part(root, "EdgeF", PM::Cube, pink, {0, -0.06, -0.655}, {}, {1.32, 0.04, 0.02});
            Part(root, "EdgeB", PM::Cube, pink, {0, -0.06, 0.655}, {}, {1.32, 0.04, 0.02});
            // At this height the side tubes' tops are at -0.045, against -0.04 for the front and
            // back ones, so the overlapping corners have no faces at the same level.
            Part(root, "EdgeL", PM::Cube, cyan, {-0.655, -0.065, 0}, {}, {0.02, 0.04, 1.32});
            Part(root, "EdgeR", PM::Cube, cyan, {0.655, -0.065, 0}, {}, {0.02, 0.04, 1.32});
            break;
        }
    }
}

}  // namespace eq::content
