// Pictures — the one table that names every picture, and its registration; the painters live
// with their family: Landscapes.cpp (the sky and the landscapes), Clouds.cpp (the cloud sets),
// KitPictures.cpp (the kit and the badge) and here the skins' icons and the loading screen's
// balance. What they share is in PictureParts.h.
#include "scenes/content/Pictures.h"

#include <algorithm>
#include <set>

#include "platform/Log.h"
#include "platform/World.h"
#include "scenes/content/ModelPortrait.h"
#include "scenes/content/PictureParts.h"
#include "scenes/content/SkinModels.h"
#include "scenes/content/Themes.h"

namespace eq::content {

namespace {

using namespace pictures;

// ==== Skin icons: the skin's own model, painted ====

constexpr int kSkinIcon = 160;

// The whole balance in that skin: stand, beam and both pans, laid out as on the game's table.
Picture ScaleIcon(int skin) {
    World scratch;  // the models need objects to hang on; they go when the icon is painted
    GameObject& root = scratch.CreateObject("Balance");
    BuildScaleLine(root.CreateChild("Line"), skin);
    GameObject& beam = root.CreateChild("Beam");
    beam.transform().SetLocalPosition({0, 7, 0});
    BuildScaleBeam(beam, skin);
    // The pans hang 3 units to each side of the middle and 3.6 below the beam, which sits at
    // height 7. They are children of the root, not of the beam, so their positions count from the
    // stand.
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& pan = root.CreateChild(side < 0 ? "PanL" : "PanR");
        pan.transform().SetLocalPosition({3 * side, 7 - 3.6f, 0});
        BuildScalePan(pan, skin);
    }
    Picture picture("", kSkinIcon, kSkinIcon);
    PortraitView view;
    view.yawDeg = -14;
    view.pitchDeg = 16;
    view.shadowWidth = 0.55f;  // under the foot, not the pans
    // Has to happen while scratch is alive, since root belongs to it. The finished picture is all
    // that leaves this function.
    PaintModelPortrait(root, view, picture);
    return picture;
}

Picture RootIcon(int skin) {
    World scratch;
    GameObject& root = scratch.CreateObject("Stand");
    BuildRootStand(root, skin);
    Picture picture("", kSkinIcon, kSkinIcon);
    PortraitView view;
    view.yawDeg = -28;
    view.pitchDeg = 30;
    view.margin = 0.12f;
    PaintModelPortrait(root, view, picture);
    return picture;
}

// ==== The table ====

// ---- The loading screen ----

void LoadingBalance(Painter& p) {
    p.Clear();
    PaintBalanceEmblem(p);
}

// Every picture once: the loading screen's, then each family's in its order.
const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = [] {
        // Small, so the loading screen's first frame paints it in a millisecond or so.
        std::vector<Entry> all = {{"Loading/Balance", Group::Scene, 256, 256, {}, LoadingBalance}};
        for (const auto* family : {&LandscapeEntries(), &CloudEntries(), &KitEntries()})
            all.insert(all.end(), family->begin(), family->end());
        return all;
    }();
    return table;
}

Picture PaintEntry(const Entry& e) {
    // Starts a fresh picture on each call. The seeds are fixed, so painting an entry again gives
    // the same result.
    Picture picture(e.name, e.width, e.height);
    std::copy(e.border, e.border + 4, picture.border);
    // The painter keeps a reference to picture and writes straight into it, so picture has to stay
    // in place until paint returns.
    Painter painter(picture);
    e.paint(painter);
    return picture;
}

}  // namespace

void PaintBalanceEmblem(PicturePainter& p, float inset) {
    p.SetDesignWidth(128);
    const Vector2 c(64, 64);
    auto at = [&](Shape s) { return s.Scaled(inset, c); };
    const Color ink = C(50, 38, 72);
    const Color brass = C(246, 196, 72);
    const Color plate = C(255, 236, 170);
    // The post and its foot.
    p.Outlined(at(Shape::Box({60, 40}, {68, 98}, 3)), Paint::Solid(brass), ink, 4);
    p.Outlined(at(Shape::Box({42, 96}, {86, 106}, 5)), Paint::Solid(brass), ink, 4);
    // The beam and the strings to the plates.
    p.Outlined(at(Shape::Capsule({24, 40}, {104, 40}, 4)), Paint::Solid(brass), ink, 4);
    for (float x : {24.f, 104.f}) {
        p.Fill(at(Shape::Capsule({x, 40}, {x - 12, 72}, 1.2f) |
                  Shape::Capsule({x, 40}, {x + 12, 72}, 1.2f)),
               ink);
        // A plate: the lower half of an ellipse.
        const Shape bowl =
            Shape::Ellipse({x, 72}, {17, 9}) - Shape::Box({x - 20, 60}, {x + 20, 72});
        p.Outlined(at(bowl | Shape::Box({x - 17, 70.5f}, {x + 17, 73.5f}, 1.5f)),
                   Paint::Solid(plate), ink, 4);
    }
    p.Outlined(at(Shape::Circle({64, 40}, 6)), Paint::Solid(C(255, 120, 90)), ink, 4);
}

const std::vector<std::string>& KitPictureNames() {
    // Collected once, in table order, and returned by reference to a static list that stays valid.
    // The group decides, not the name: UI/Magnifier_Badge belongs to Scene and is left out.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Entry& e : Table())
            if (e.group == Group::Kit) out.push_back(e.name);
        return out;
    }();
    return names;
}

void RegisterPictures(Resources& resources) {
    // Every name given to Resources is noted here as well, so that the check at the end can find
    // names without a painter.
    std::set<std::string> registered;
    for (const Entry& e : Table()) {
        // What is handed over is a function that paints, not a finished picture. It refers to a
        // row of the static table, so the reference outlives this loop.
        resources.RegisterPicture(e.name, [&e] { return PaintEntry(e); });
        registered.insert(e.name);
    }
    for (int i = 0; i < static_cast<int>(ScaleSkins().size()); ++i) {
        // Captures i by value, since the loop variable is gone by the time the function may be
        // called. The index is both the skin's place in the list and the number the model builders
        // take.
        resources.RegisterPicture(ScaleSkins()[static_cast<size_t>(i)].avatar,
                                  [i] { return ScaleIcon(i); });
        registered.insert(ScaleSkins()[static_cast<size_t>(i)].avatar);
    }
    for (int i = 0; i < static_cast<int>(RootSkins().size()); ++i) {
        resources.RegisterPicture(RootSkins()[static_cast<size_t>(i)].avatar,
                                  [i] { return RootIcon(i); });
        registered.insert(RootSkins()[static_cast<size_t>(i)].avatar);
    }
    // A theme that names a picture nobody paints still plays; its quad is drawn flat.
    for (const std::string& name : PictureNames())
        if (!registered.count(name)) Log::Warning("no painter for the picture " + name);
}

}  // namespace eq::content
