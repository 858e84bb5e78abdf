#include "ui/UiProbe.h"

#include "platform/Engine.h"
#include "platform/UiPointer.h"
#include "platform/UiWalk.h"
#include "platform/headless/HeadlessBackend.h"
#include "ui/UI_Game.h"

namespace eq {

namespace {

struct OpenScreen {
    const Transform* root;
    std::string_view name;
};

// The screens open now, looked up once for a whole walk.
std::vector<OpenScreen> OpenScreens(World& world) {
    std::vector<OpenScreen> open;
    // Without a UI_Game in the world the list stays empty, and Owner falls back to canvas layers.
    if (auto* ui = world.FindObjectOfType<UI_Game>())
        for (const auto& [id, ref] : ui->UICanvas)
            if (ref.alive() && ui->IsOpenedUI(id))
                open.push_back({&ref->transform(), ScreenIdName(id)});
    return open;
}

// Where an object is shown: the open screen it belongs to, else the layer of the canvas it
// sits in (the object right under the root canvas), else the canvas itself.
std::string Owner(const std::vector<OpenScreen>& screens, GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const OpenScreen& screen : screens)
            if (t == screen.root) return std::string(screen.name);
    // Stops one step below the root: for root/Hud/Button this gives Hud, and for the root itself
    // its own name.
    const Transform* t = &object.transform();
    while (t->parent() && t->parent()->parent()) t = t->parent();
    return t->gameObject().name();
}

}  // namespace

namespace {

// Whether a shown, interactable button of that name waits out a screen's tap guard.
bool Guarded(World& world, std::string_view name) {
    bool guarded = false;
    UiWalk::ForEach(world, [&](const UiNode& n) {
        if (!n.button || n.alpha <= 0.01f || !n.interactable || !n.rectTransform) return;
        if (n.gameObject->name() == name && n.button->IsInteractable() && !n.button->TakesTaps())
            guarded = true;
    });
    return guarded;
}

}  // namespace

std::optional<UiProbe::ButtonSpot> UiProbe::FindButton(World& world, std::string_view name) {
    std::optional<ButtonSpot> found;
    UiWalk::ForEach(world, [&](const UiNode& n) {
        if (!n.button || n.alpha <= 0.01f || !n.interactable || !n.rectTransform) return;
        if (n.gameObject->name() != name || !n.button->TakesTaps()) return;
        const Vector2 c = n.rect.center();
        const glm::vec4 p = n.world * glm::vec4(c.x, c.y, 0, 1);
        found = ButtonSpot{const_cast<Button*>(n.button), {p.x, p.y}, false, {}};
    });
    if (!found) return found;
    GameObject* target = UiPointer::Raycast(world, found->center);
    if (!target || UiPointer::ButtonOf(*target) != found->button) {
        found->covered = true;
        found->coveredBy = target ? target->name() : "nothing that takes touches";
    }
    return found;
}

std::vector<std::pair<std::string, std::string>> UiProbe::VisibleTexts(World& world) {
    std::vector<std::pair<std::string, std::string>> texts;
    const std::vector<OpenScreen> screens = OpenScreens(world);
    UiWalk::ForEach(world, [&](const UiNode& n) {
        if (n.alpha <= 0.01f) return false;  // a faded group shows nothing below it
        if (n.text && !n.text->text.empty() && n.text->color.a > 0.01f)
            texts.emplace_back(Owner(screens, *n.gameObject), n.text->text);
        return true;
    });
    return texts;
}

bool UiProbe::Tap(World& world, HeadlessBackend& backend, std::string_view name, std::string& why) {
    // A finger taps as soon as it can: a screen that has just appeared takes no tap for a
    // moment, so wait that out (a little over the guard at most).
    for (int frames = 0; frames < 30 && !FindButton(world, name) && Guarded(world, name); ++frames)
        backend.RunFrames(1);
    const auto spot = FindButton(world, name);
    if (!spot) {
        why = "no shown button \"" + std::string(name) + "\" can be pressed";
        return false;
    }
    if (spot->covered) {
        why = "the button \"" + std::string(name) + "\" is covered by " + spot->coveredBy;
        return false;
    }
    backend.Press(spot->center);
    backend.RunFrames(1);
    backend.Release(spot->center);
    backend.RunFrames(1);
    return true;
}

}  // namespace eq
