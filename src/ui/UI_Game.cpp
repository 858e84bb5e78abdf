#include "ui/UI_Game.h"

#include <algorithm>
#include <array>

#include "platform/Contract.h"
#include "platform/Log.h"
#include "services/AdsManager.h"
#include "ui/UI_Static.h"

namespace eq {

UI_Game::UI_Game() {
    for (const ScreenRow& row : kScreenRows) {
        UINames.emplace(row.id, row.templateName);
        UICanvas.emplace(row.id, nullptr);
    }
    backCanvas.reserve(kScreenCount);  // a screen is on the back stack once at most
}

namespace {

// A screen destroyed on its close lives on until the end of the frame; it counts as gone.
bool Live(const Ref<UI_Canvas>& canvas) {
    return canvas.alive() && !canvas->gameObject().destroyed();
}

// The screens built ahead and not yet taken, for the run; their holder is an inactive object
// kept across scene loads, so nothing under it wakes, steps or draws.
struct BuiltAhead {
    Ref<GameObject> holder;
    std::array<Ref<UI_Canvas>, kScreenCount> screens;
};

// A copy of the screen template of that name under parent; a missing template, or one with no
// screen, is a content error.
UI_Canvas* MakeScreen(World& world, std::string_view templateName, Transform* parent) {
    const std::string path = UI_Game::kFolder + std::string(templateName);
    const Prefab* proto = world.resources().LoadTemplate(path);
    if (!proto) throw ContentError(path, 0, 0, "no screen template " + path);
    GameObject& go = world.Instantiate(*proto, parent);
    UI_Canvas* canvas = go.GetComponent<UI_Canvas>();
    if (!canvas) throw ContentError(path, 0, 0, "the template " + path + " has no screen");
    return canvas;
}

}  // namespace

void UI_Game::BuildAhead(World& world, UI_ID id) {
    const auto i = static_cast<std::size_t>(id);
    EQ_EXPECT(i < kScreenCount, "a screen built ahead is a row of the screen table");
    BuiltAhead& ahead = world.Statics<BuiltAhead>();
    if (Live(ahead.screens[i])) return;
    if (!ahead.holder) {
        GameObject& holder = world.CreateObject("ScreensBuiltAhead");
        holder.SetActive(false);
        world.DontDestroyOnLoad(holder);
        ahead.holder = &holder;
    }
    ahead.screens[i] = MakeScreen(world, ScreenRowOf(id).templateName, &ahead.holder->transform());
}

UI_Canvas* UI_Game::TakeBuiltAhead(UI_ID id) {
    const auto i = static_cast<std::size_t>(id);
    if (i >= kScreenCount) return nullptr;
    Ref<UI_Canvas>& slot = world().Statics<BuiltAhead>().screens[i];
    UI_Canvas* canvas = Live(slot) ? slot.get() : nullptr;
    slot.reset();
    // Put last under the screens as a copy made now would be, and woken there: in the game
    // scene, with every manager there to find.
    if (canvas) world().Adopt(canvas->gameObject(), CanvasParentTF);
    return canvas;
}

UI_Canvas* UI_Game::BackTopUI() const {
    // The back stack says which screens hear the key; the drawing order says which of them is
    // on top. Every screen is a child of CanvasParentTF, so the sibling index is that order.
    UI_Canvas* top = nullptr;
    for (const Ref<UI_Canvas>& c : backCanvas) {
        if (!Live(c) || !c->gameObject().activeInHierarchy()) continue;
        if (!top || c->transform().GetSiblingIndex() > top->transform().GetSiblingIndex())
            top = c.get();
    }
    return top;
}

std::vector<UI_Canvas*> UI_Game::OpenScreens() const {
    std::vector<UI_Canvas*> open;
    if (!CanvasParentTF) return open;
    for (Transform* child : CanvasParentTF->children()) {
        if (!child->gameObject().activeInHierarchy() || child->gameObject().destroyed()) continue;
        if (UI_Canvas* c = child->gameObject().GetComponent<UI_Canvas>()) open.push_back(c);
    }
    return open;
}

void UI_Game::GuardOpenScreens() {
    for (UI_Canvas* c : OpenScreens()) c->GuardTaps();
}

void UI_Game::ClearUnder(UI_Canvas& base) {
    // Closing one screen may open or close others (a pop-up paying what it still owes); each
    // screen is looked at once, through a handle.
    std::vector<Ref<UI_Canvas>> under;
    for (UI_Canvas* c : OpenScreens())
        if (c != &base) under.emplace_back(c);
    std::vector<Ref<UI_Canvas>> riders;
    for (const Ref<UI_Canvas>& c : under) {
        if (!Live(c) || !c->gameObject().activeInHierarchy()) continue;
        if (c->RidesOver(base))
            riders.push_back(c);
        else
            c->Close();
    }
    // Raised after the base has been put last, in their order: they stay over it.
    base.transform().SetAsLastSibling();
    for (const Ref<UI_Canvas>& c : riders)
        if (Live(c)) c->transform().SetAsLastSibling();
}

UI_Canvas* UI_Game::GetUI(UI_ID id) {
    Ref<UI_Canvas>& cached = UICanvas[id];
    if (!Live(cached)) {
        UI_Canvas* ahead = TakeBuiltAhead(id);
        cached = ahead ? ahead : MakeScreen(world(), UINames.at(id), CanvasParentTF);
    }
    return cached.get();
}

void UI_Game::WrongScreenClass(UI_ID id) {
    Log::Error("the screen made for " + std::string(ScreenIdName(id)) +
               " is not of the class asked for");
}

UI_Canvas* UI_Game::OpenUI(UI_ID id) {
    // A copy made just now is active already, but it is not open yet.
    const bool opening = !IsOpenedUI(id);
    UI_Canvas* canvas = GetUI(id);
    // A screen that opens is drawn over the others and takes the touches there, whenever it
    // was made: a kept screen would otherwise stay under every screen made after it. One
    // already open is prepared again where it is, as its place in the back stack is kept.
    if (opening) {
        canvas->transform().SetAsLastSibling();
        if (canvas->IsBase()) ClearUnder(*canvas);
    }
    canvas->Setup();
    canvas->Open();
    return canvas;
}

bool UI_Game::IsOpenedUI(UI_ID id) const {
    auto it = UICanvas.find(id);
    return it != UICanvas.end() && Live(it->second) && it->second->gameObject().activeInHierarchy();
}

void UI_Game::HoldPlayer(World& world, int change) {
    UI_Game* ui = world.FindObjectOfType<UI_Game>();
    if (!ui) return;
    ui->held_ = std::max(0, ui->held_ + change);
    if (UI_Static* hud = world.FindObjectOfType<UI_Static>()) hud->SetTouchable(ui->held_ == 0);
}

void UI_Game::AddBackUI(UI_Canvas* canvas) {
    for (const Ref<UI_Canvas>& c : backCanvas)
        if (c.get() == canvas) return;
    backCanvas.emplace_back(canvas);
}

void UI_Game::PushBackAction(UI_Canvas* canvas, std::function<void()> action) {
    BackActionEvents.try_emplace(canvas->GetInstanceID(), std::move(action));
}

void UI_Game::RemoveBackUI(UI_Canvas* canvas) {
    auto it = std::find_if(backCanvas.begin(), backCanvas.end(),
                           [canvas](const Ref<UI_Canvas>& c) { return c.get() == canvas; });
    if (it != backCanvas.end()) backCanvas.erase(it);
}

void UI_Game::Update() {
    // The screen on top as the frame begins: the one the player saw when pressing the key.
    const UI_Canvas* shown = BackTopUI();
    shownTop_ = shown ? shown->GetInstanceID() : 0;
}

void UI_Game::LateUpdate() {
    if (!Input::GetBackKeyDown()) return;
    // An advert on screen owns the back key: the screens under it do not hear it.
    if (AdsManager::IsAdShowing()) return;
    UI_Canvas* top = BackTopUI();
    // A transition or a reward on its way comes first; the key acts once it is over.
    if (!top || !PlayerMayOpen()) return;
    // The key was pressed at the screen the player saw on top. One that came up since, in this
    // very frame (the end of a transition opening the next screen), has not been seen yet and
    // does not hear it (a challenge's notice would be passed over unseen).
    if (top->GetInstanceID() != shownTop_) return;
    auto it = BackActionEvents.find(top->GetInstanceID());
    if (it != BackActionEvents.end() && it->second) it->second();
}

}  // namespace eq
