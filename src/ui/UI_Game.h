// UI_Game — the screen manager: creates screens from their templates on first use and keeps
// them, opens them (Setup, then Open), answers whether one is open, and owns the back-key stack,
// whose top screen receives the back key every frame the key is down.
//
// One order for drawing, touches and the back key: the screens are drawn in the order of their
// objects under CanvasParentTF, a touch goes to the topmost target drawn under the finger, and
// the back key to the topmost drawn screen on the back stack. So the screen a player sees on top
// is the one both act on:
//   - a screen that opens is put over every other screen (OpenUI);
//   - opening a base screen (the main menu, the gameplay screen) closes every screen left open
//     under it, but for those that ride over it (the touch-blocking screen of a transition, the
//     event notice over the menu), which are raised over it instead: nothing stays buried;
//   - while a transition runs (the touch-blocking screen is open) the player opens nothing
//     (PlayerMayOpen): the HUD's buttons are refused;
//   - while an advert is on screen the back key belongs to the advert and reaches no screen;
//   - the back key acts on the screen that was on top as the frame began: one that came up in
//     this very frame (at a transition's end) has not been seen and does not hear it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "platform/Engine.h"
#include "ui/UI_Canvas.h"
#include "ui/UI_ID.h"

namespace eq {

class UI_Game : public Singleton<UI_Game> {
public:
    static constexpr const char* TypeName = "UI_Game";
    static constexpr const char* kFolder = "UI/";

    UI_Game();

    std::map<UI_ID, std::string> UINames;  // identifier -> template name (ScreenTable.h)
    // identifier -> its screen: an entry for every identifier from the start, empty until its
    // screen is made, so making one inserts nothing (no allocation in the frame of a first open)
    std::map<UI_ID, Ref<UI_Canvas>> UICanvas;
    Transform* CanvasParentTF = nullptr;                              // set up with the scene
    std::unordered_map<int, std::function<void()>> BackActionEvents;  // screen identity -> action
    std::vector<Ref<UI_Canvas>> backCanvas;                           // top = last

    // The screen the back key acts on: of the open screens on the back stack, the one drawn on
    // top; none when no such screen is open.
    UI_Canvas* BackTopUI() const;

    // The screen for id, made from "UI/" + its template name when there is no live one (or
    // taken from those built ahead). A missing template is a content error.
    UI_Canvas* GetUI(UI_ID id);
    // Makes the screen of id now, before a screen manager asks for it (during the loading
    // scene's wait), under a hidden holder kept across the scene load: the copy is built but
    // not awoken. The first GetUI for id takes it from there and wakes it where it would have
    // made it, so it opens as a fresh copy would, without the cost of building one.
    static void BuildAhead(World& world, UI_ID id);
    // GetUI, then Setup and Open; a screen not yet open is put over every other screen first,
    // so what its Setup opens in turn lies over it. A base screen not yet open first closes what
    // is open under it, and raises over itself what rides over it.
    UI_Canvas* OpenUI(UI_ID id);
    // GetUI and OpenUI as the screen's own class, checked here once: a screen of another class
    // made for id is logged and answers nullptr.
    template <class T>
    T* GetUI(UI_ID id) {
        return As<T>(GetUI(id), id);
    }
    template <class T>
    T* OpenUI(UI_ID id) {
        return As<T>(OpenUI(id), id);
    }
    // The same for a caller that goes on with the screen at once: the screen table pairs id with
    // T, so a screen of another class is a broken contract rather than a null to step on.
    template <class T>
    T& Screen(UI_ID id) {
        T* screen = GetUI<T>(id);
        EQ_EXPECT(screen, "the screen made for an id is of the class its row names");
        return *screen;
    }
    template <class T>
    T& OpenScreen(UI_ID id) {
        T* screen = OpenUI<T>(id);
        EQ_EXPECT(screen, "the screen made for an id is of the class its row names");
        return *screen;
    }
    // Whether a player's tap may open a screen now: not while a transition runs behind the
    // touch-blocking screen (the end of a level, a skip, the shop's roulette), whose own steps
    // open what comes next, nor while a watched advert's reward is on its way to a screen.
    // Then the HUD takes no touches and the back key waits.
    bool PlayerMayOpen() const { return held_ == 0; }
    // One more (+1) or one fewer (-1) reason to hold the player, on the UI_Game of the world if
    // there is one: the touch-blocking screen while it is open, a reward on its way.
    static void HoldPlayer(World& world, int change);
    // A live screen whose object is active in the scene.
    bool IsOpenedUI(UI_ID id) const;
    // Every open screen takes no tap for a moment (a screen above them has just closed).
    void GuardOpenScreens();
    void AddBackUI(UI_Canvas* canvas);
    void PushBackAction(UI_Canvas* canvas, std::function<void()> action);
    void RemoveBackUI(UI_Canvas* canvas);
    void ClearBackKey() { backCanvas.clear(); }

protected:
    // Notes the screen on top as the frame begins.
    void Update() override;
    // The back key, after every ordinary per-frame step.
    void LateUpdate() override;

private:
    template <class T>
    static T* As(UI_Canvas* screen, UI_ID id) {
        T* typed = dynamic_cast<T*>(screen);
        if (screen && !typed) WrongScreenClass(id);
        return typed;
    }
    static void WrongScreenClass(UI_ID id);
    // The screen of id built ahead, moved under CanvasParentTF and awoken; nullptr when none
    // was built (or it is gone).
    UI_Canvas* TakeBuiltAhead(UI_ID id);
    // The live screens now open, in drawing order (the last is drawn on top).
    std::vector<UI_Canvas*> OpenScreens() const;
    // Closes or raises what is open under a base screen about to open.
    void ClearUnder(UI_Canvas& base);

    int held_ = 0;      // reasons the player may open nothing now
    int shownTop_ = 0;  // the screen on top as this frame began (instance id)
};

}  // namespace eq
