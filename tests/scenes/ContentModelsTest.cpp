// The shapes-built content: item models fit their slot, the balance and stand skins meet the
// measures the balance is laid out around, and the themes name only pictures the renderer knows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "scenes/content/ItemModels.h"
#include "scenes/content/SkinModels.h"
#include "scenes/content/Themes.h"

namespace eq {
namespace {

using content::BuildItemModel;
using content::ItemModelInfo;

// Box around every renderer below t, in t's space: each primitive's unit box (a torus is a fifth
// as high) carried through the chain of local transforms.
struct Box {
    // Starts inside out, so the first primitive added replaces both corners through min and max. A
    // box that nothing was added to keeps a size of -2e9 on each axis.
    Vector3 lo{1e9f}, hi{-1e9f};
    Vector3 size() const { return hi - lo; }
    Vector3 center() const { return (lo + hi) * 0.5f; }
};

// Scale is applied first, then rotation, then translation, so a part's scale never stretches its
// offset from the parent.
glm::mat4 Local(const Transform& t) {
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}

// Grows box by the axis-aligned bounds of one primitive under m. A box-like mesh sums the absolute
// reach of its three half edges; a sphere takes the root of the summed squares, since its corners
// are empty. A unit cube turned 45 degrees about y reaches 0.354 + 0.354 = 0.707 along x, while a
// sphere turned the same way stays at 0.5. A cylinder counts as its enclosing box, so a tilted one
// may measure slightly large.
void Add(const glm::mat4& m, PrimitiveMesh mesh, Box& box) {
    const bool sphere = mesh == PrimitiveMesh::Sphere;
    const Vector3 half(0.5f, mesh == PrimitiveMesh::Torus ? 0.1f : 0.5f,
                       mesh == PrimitiveMesh::Quad ? 0.0f : 0.5f);
    Vector3 ext(0);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // glm stores columns first: m[j][i] is how far local axis j reaches along the parent's
            // axis i.
            const float v = m[j][i] * half[j];
            ext[i] += sphere ? v * v : std::fabs(v);
        }
        if (sphere) ext[i] = std::sqrt(ext[i]);
    }
    // Column 3 is where the primitive's own origin lands. The meshes are centred on it, so the
    // same extent applies both ways.
    box.lo = glm::min(box.lo, Vector3(m[3]) - ext);
    box.hi = glm::max(box.hi, Vector3(m[3]) + ext);
}

// Walks the tree depth first, handing the accumulated matrix down even through objects that draw
// nothing. Only children are visited: t's own transform and a renderer on t itself stay out of the
// result.
void Gather(const Transform& t, const glm::mat4& parent, Box& box, int& renderers) {
    for (const Transform* c : t.children()) {
        const glm::mat4 m = parent * Local(*c);
        if (auto* r = c->gameObject().GetComponent<MeshRenderer>()) {
            ++renderers;
            Add(m, r->mesh, box);
        }
        Gather(*c, m, box, renderers);
    }
}

// Starts from the identity, so the result is in root's own space wherever root stands in the
// world.
Box Measure(const GameObject& root, int* renderers = nullptr) {
    Box box;
    int n = 0;
    Gather(root.transform(), glm::mat4(1), box, n);
    if (renderers) *renderers = n;
    return box;
}

class ContentModelsTest : public ::testing::Test {
protected:
    // Objects pile up in the one world of the test, so each build gets an empty root instead of
    // adding to the previous one.
    GameObject& Fresh() { return world.CreateObject("X"); }
    World world;
};

// ---- Items ----

TEST_F(ContentModelsTest, EveryItemStandsOnTheGroundInsideItsSlotBoxAndItsCollider) {
    const auto& names = content::ItemModelNames();
    EXPECT_EQ(names.size(), 42u);
    // A set drops repeats, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        GameObject& root = Fresh();
        const ItemModelInfo info = BuildItemModel(root, name);

        ASSERT_EQ(root.transform().childCount(), 1);
        Transform* model = root.transform().Find("Model");
        ASSERT_NE(model, nullptr);
        // Measure leaves out Model's own transform, so an offset here would go unseen in the box
        // and put it out of step with the collider checked below.
        EXPECT_EQ(model->localPosition(), Vector3(0));
        int renderers = 0;
        const Box box = Measure(model->gameObject(), &renderers);
        EXPECT_GE(renderers, 3);
        EXPECT_LE(renderers, 12);

        EXPECT_NEAR(box.lo.y, 0.0f, 1e-3f) << "floats or sinks";
        EXPECT_NEAR(box.center().x, 0.0f, 1e-3f);
        EXPECT_NEAR(box.center().z, 0.0f, 1e-3f);
        for (int i = 0; i < 3; ++i) EXPECT_LE(box.size()[i], 0.9f) << "axis " << i;
        // Only the longest side has to pass 0.5, so a flat or thin item is fine as long as it is
        // long enough one way.
        EXPECT_GT(std::max({box.size().x, box.size().y, box.size().z}), 0.5f) << "too small";

        // The collider covers the whole model with some margin to spare.
        const Vector3 cLo = info.boxCenter - info.boxSize * 0.5f;
        const Vector3 cHi = info.boxCenter + info.boxSize * 0.5f;
        // Per axis the collider must enclose the model, yet be at most 0.2 longer in total, which
        // is 0.1 a side when centred. A model 0.6 wide may have a collider from 0.6 to 0.8 wide.
        // The 1e-4 absorbs float rounding.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GT(info.boxSize[i], 0.0f);
            EXPECT_LE(cLo[i], box.lo[i] + 1e-4f) << "axis " << i;
            EXPECT_GE(cHi[i], box.hi[i] - 1e-4f) << "axis " << i;
            EXPECT_LE(info.boxSize[i], box.size()[i] + 0.2f) << "axis " << i;
        }

        auto* anim = model->gameObject().GetComponent<Animation>();
        // The idle flag and the Animation component must agree both ways. fixAnim is set just for
        // animations that bob, meaning those that shift the position; an item that only turns is
        // idle without it.
        EXPECT_EQ(anim != nullptr, info.idle);
        if (anim)
            EXPECT_EQ(info.fixAnim, anim->bob != Vector3(0));
        else
            EXPECT_FALSE(info.fixAnim);
    }
}

TEST_F(ContentModelsTest, EveryItemOfTheShippedTableHasAModel) {
    std::ifstream in(std::string(EQ_ASSET_DIR) + "/Data/ItemData.csv");
    ASSERT_TRUE(in) << "no item table";
    const auto& names = content::ItemModelNames();
    std::string line;
    std::getline(in, line);  // header
    int rows = 0;
    while (std::getline(in, line)) {
        // The name is the first field. In a line without a semicolon find gives npos, and substr
        // then takes the whole line.
        const std::string name = line.substr(0, line.find(';'));
        // With CRLF line ends getline leaves the carriage return, so a blank line arrives as a
        // lone \r.
        if (name.empty() || name == "\r") continue;
        ++rows;
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    // Without this, a table holding just its header would pass with nothing checked.
    EXPECT_GT(rows, 0);
}

TEST_F(ContentModelsTest, AboutAThirdOfTheItemsIdleAndOnlyMovingOnesNeedFixing) {
    int idle = 0;
    std::vector<Transform*> moving, turning;
    for (const std::string& name : content::ItemModelNames()) {
        GameObject& root = Fresh();
        const ItemModelInfo info = BuildItemModel(root, name);
        idle += info.idle;
        // The Model child is kept, not the root, because the idle motion plays on it.
        if (info.idle) (info.fixAnim ? moving : turning).push_back(root.transform().Find("Model"));
    }
    EXPECT_GE(idle, 10);
    EXPECT_LE(idle, 20);
    // Both groups need members, or the loops after the steps would check nothing.
    ASSERT_FALSE(moving.empty());
    ASSERT_FALSE(turning.empty());

    // A tenth of a second in, every idle motion is away from its rest pose.
    for (int i = 0; i < 2; ++i) world.Step(0.05f);
    for (Transform* t : moving) EXPECT_GT(glm::length(t->localPosition()), 1e-4f);
    for (Transform* t : turning) {
        EXPECT_EQ(t->localPosition(), Vector3(0));
        // For a unit quaternion w is the cosine of half the angle, so no turn gives 1 or -1, hence
        // the fabs. The limit asks for a turn of roughly 0.16 degrees or more.
        EXPECT_LT(std::fabs(t->localRotation().w), 1.0f - 1e-6f) << "does not move at all";
    }
}

// Lookup is exact: a wrong case, a trailing space and an empty name all count as unknown.
TEST_F(ContentModelsTest, UnknownItemNamesAreAContentErrorNamingTheItem) {
    for (const char* name : {"Nope", "apple", "", "Apple "}) {
        SCOPED_TRACE(name);
        GameObject& root = Fresh();
        try {
            BuildItemModel(root, name);
            // Not fatal, so the child count and the remaining names are still checked.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), std::string("Item/") + name);
            // Zero for line and column, as the error concerns a name and not a spot in a text.
            EXPECT_EQ(e.line(), 0);
            EXPECT_EQ(e.column(), 0);
        }
        // The name has to be checked before the first child is created, or a failed build would
        // leave parts on the caller's object.
        EXPECT_EQ(root.transform().childCount(), 0) << "left half a model behind";
    }
}

// ---- Skins ----

TEST_F(ContentModelsTest, SkinCataloguesStartWithAFreeSkinAndPriceTheRest) {
    struct Case {
        const std::vector<content::SkinInfo>& skins;
        int count;
        std::vector<std::string> first;
    };
    for (const Case& c :
         {Case{content::ScaleSkins(), content::kScaleSkins, {"Wood", "Silver", "Gold"}},
          Case{content::RootSkins(), content::kRootSkins, {"Wood", "Woody"}}}) {
        // The constant bounds the loops over skins in the other tests, so it must match the list.
        // Fatal, because the entries are indexed next.
        ASSERT_EQ(static_cast<int>(c.skins.size()), c.count);
        EXPECT_EQ(c.count, 7);
        for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(c.skins[i].name, c.first[i]);
        EXPECT_EQ(c.skins[0].cost, 0);
        EXPECT_EQ(c.skins[0].ads, 0);
        std::set<std::string> names, avatars;
        for (size_t i = 0; i < c.skins.size(); ++i) {
            SCOPED_TRACE(c.skins[i].name);
            names.insert(c.skins[i].name);
            avatars.insert(c.skins[i].avatar);
            EXPECT_FALSE(c.skins[i].avatar.empty());
            // The first skin is the free one and has no predecessor to compare its price with.
            if (i == 0) continue;
            EXPECT_GT(c.skins[i].cost, 0);
            EXPECT_GT(c.skins[i].ads, 0);
            EXPECT_GE(c.skins[i].cost, c.skins[i - 1].cost) << "prices go up the list";
        }
        EXPECT_EQ(names.size(), c.skins.size());
        EXPECT_EQ(avatars.size(), c.skins.size());
    }
}

TEST_F(ContentModelsTest, EveryScaleSkinMeetsTheBalanceMeasures) {
    for (int skin = 0; skin < content::kScaleSkins; ++skin) {
        SCOPED_TRACE(skin);
        int parts = 0;

        GameObject& beam = Fresh();
        content::BuildScaleBeam(beam, skin);
        const Box b = Measure(beam, &parts);
        EXPECT_GE(parts, 3);
        // The ends lie 3.2 either side of the pivot, so both arms of the 6.4 long beam are equal.
        EXPECT_NEAR(b.lo.x, -3.2f, 0.02f);
        EXPECT_NEAR(b.hi.x, 3.2f, 0.02f);
        EXPECT_NEAR(b.center().y, 0.0f, 0.05f) << "the bar runs through the pivot";

        GameObject& pan = Fresh();
        content::BuildScalePan(pan, skin);
        const Box p = Measure(pan, &parts);
        EXPECT_GE(parts, 5);
        EXPECT_NEAR(p.hi.y, 3.6f, 0.02f) << "the hook hangs from the beam end";
        EXPECT_NEAR(p.size().x, 2.7f, 0.2f);
        EXPECT_LT(p.lo.y, -0.05f);
        // Nothing but the strings and the hook may rise above the dish where items lie.
        for (const Transform* part : pan.transform().children()) {
            const Vector3 at = part->localPosition();
            // Strings and hook are told apart by where their centres lie: higher than 0.5, or more
            // than 0.9 out from the axis. What remains is the dish itself, whose top may reach
            // just 0.005.
            if (at.y > 0.5f || glm::length(Vector3(at.x, 0, at.z)) > 0.9f) continue;
            Box one;
            // The renderer is used unchecked, so each direct child that gets this far must carry a
            // MeshRenderer itself.
            Add(Local(*part), part->gameObject().GetComponent<MeshRenderer>()->mesh, one);
            EXPECT_LE(one.hi.y, 0.005f) << part->gameObject().name() << " pokes above the dish";
        }

        GameObject& line = Fresh();
        content::BuildScaleLine(line, skin);
        const Box l = Measure(line, &parts);
        EXPECT_GE(parts, 3);
        EXPECT_NEAR(l.lo.y, 0.0f, 1e-3f) << "the foot stands on the ground";
        EXPECT_GE(l.hi.y, 7.0f) << "the post reaches the pivot";
        EXPECT_LE(l.hi.y, 7.4f);
        for (const Transform* part : line.transform().children()) {
            Box one;
            Add(Local(*part), part->gameObject().GetComponent<MeshRenderer>()->mesh, one);
            // Only parts that reach up to 6.5 or more, close to the pivot, must be centred on x 0
            // and z 0.3. The foot and other low parts may spread freely.
            if (one.hi.y < 6.5f) continue;
            EXPECT_NEAR(one.center().x, 0.0f, 1e-3f) << part->gameObject().name();
            EXPECT_NEAR(one.center().z, 0.3f, 1e-3f) << part->gameObject().name();
        }
    }
}

TEST_F(ContentModelsTest, EveryRootStandHangsUnderItsSlot) {
    for (int skin = 0; skin < content::kRootSkins; ++skin) {
        SCOPED_TRACE(skin);
        GameObject& stand = Fresh();
        content::BuildRootStand(stand, skin);
        int parts = 0;
        const Box s = Measure(stand, &parts);
        EXPECT_GE(parts, 3);
        // The stand's origin is its top surface, so the whole body lies below zero, about 0.35
        // deep.
        EXPECT_NEAR(s.hi.y, 0.0f, 0.005f) << "the item rests on the top surface";
        EXPECT_NEAR(s.lo.y, -0.35f, 0.05f);
        EXPECT_NEAR(s.size().x, 1.3f, 0.12f);
        EXPECT_NEAR(s.size().z, 1.3f, 0.12f);
        EXPECT_NEAR(s.center().x, 0.0f, 0.02f);
    }
}

// Two flat tops at one height over the same ground flicker against each other (the depth test
// cannot order them), in a seam that moves with the view: each part of a stand keeps its own.
TEST_F(ContentModelsTest, NoTwoFlatTopsOfAStandShareOneHeight) {
    struct Top {
        std::string name;
        float y;
        Vector2 lo, hi;  // footprint in x and z
    };
    for (int skin = 0; skin < content::kRootSkins; ++skin) {
        SCOPED_TRACE(skin);
        GameObject& stand = Fresh();
        content::BuildRootStand(stand, skin);
        std::vector<Top> tops;
        for (const Transform* c : stand.transform().children()) {
            const auto* r = c->gameObject().GetComponent<MeshRenderer>();
            // Only cubes and cylinders count as having a flat top; other meshes are left out of
            // the comparison.
            if (!r || (r->mesh != PrimitiveMesh::Cube && r->mesh != PrimitiveMesh::Cylinder))
                continue;
            Box b;
            Add(Local(*c), r->mesh, b);
            tops.push_back({c->gameObject().name(), b.hi.y, {b.lo.x, b.lo.z}, {b.hi.x, b.hi.z}});
        }
        for (size_t i = 0; i < tops.size(); ++i)
            for (size_t j = i + 1; j < tops.size(); ++j) {
                const Top &a = tops[i], &b = tops[j];
                // Strict comparisons, so parts that merely touch side by side do not overlap. A
                // cylinder is taken by its bounding square, which can report an overlap at the
                // corners where the round shapes themselves miss.
                const bool over =
                    a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
                // Overlapping tops at 0 and -0.001 fail, while 0 and -0.003 are far enough apart.
                EXPECT_FALSE(over && std::fabs(a.y - b.y) < 0.002f)
                    << a.name << " and " << b.name << " both top out at " << a.y;
            }
    }
}

TEST_F(ContentModelsTest, SkinIndicesOutOfRangeAreAContentError) {
    using Builder = void (*)(GameObject&, int);
    struct Case {
        Builder build;
        int count;
    };
    for (const Case& c : {Case{content::BuildScaleBeam, content::kScaleSkins},
                          Case{content::BuildScalePan, content::kScaleSkins},
                          Case{content::BuildScaleLine, content::kScaleSkins},
                          Case{content::BuildRootStand, content::kRootSkins}}) {
        // One below the first index, one past the last, and one far out.
        for (int skin : {-1, c.count, 100}) {
            GameObject& root = Fresh();
            EXPECT_THROW(c.build(root, skin), ContentError) << skin;
            EXPECT_EQ(root.transform().childCount(), 0);
        }
    }
}

// ---- Themes ----

TEST_F(ContentModelsTest, ThemesCoverTheLevelsAndNameOnlyKnownPictures) {
    const auto& themes = content::Themes();
    ASSERT_GE(themes.size(), 17u);
    const auto& pictures = content::PictureNames();
    const std::set<std::string> known(pictures.begin(), pictures.end());
    // Checked on the list itself, since the set used for the lookups below would hide a repeat.
    EXPECT_EQ(known.size(), pictures.size()) << "a picture listed twice";

    std::set<std::string> backgrounds;
    for (size_t i = 0; i < themes.size(); ++i) {
        SCOPED_TRACE(i);
        const content::ThemeInfo& t = themes[i];
        backgrounds.insert(t.bgSpr);
        std::vector<std::string> names{t.bgSpr};
        names.insert(names.end(), t.cloudSprs.begin(), t.cloudSprs.end());
        for (const std::string& name : names) {
            EXPECT_FALSE(name.empty());
            EXPECT_EQ(known.count(name), 1u) << name;
        }
        EXPECT_NEAR(t.bgPoint.x, 0.0f, 1.0f);
        EXPECT_NEAR(t.bgPoint.y, 9.0f, 1.0f);
        EXPECT_NEAR(t.bgPoint.z, 20.0f, 1.5f) << "behind the balance";
        // Compared exactly: the background colour must be fully opaque.
        EXPECT_EQ(t.bgColor.a, 1.0f);
    }
    EXPECT_EQ(backgrounds.size(), themes.size()) << "each theme has its own landscape";

    // Pointers let one loop run over both catalogues without copying them.
    for (const auto* skins : {&content::ScaleSkins(), &content::RootSkins()})
        for (const content::SkinInfo& s : *skins) EXPECT_EQ(known.count(s.avatar), 1u) << s.avatar;
}

}  // namespace
}  // namespace eq
