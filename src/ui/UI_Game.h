// UI_Game — the screen manager: creates screens from their templates on first use and keeps
// them, opens them (Setup, then Open), answers whether one is open, and owns the back-key stack,
// whose top screen receives the back key every frame the key is down.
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

    std::map<UI_ID, std::string> UINames;  // identifier -> template name
    std::map<UI_ID, Ref<UI_Canvas>> UICanvas;
    Transform* CanvasParentTF = nullptr;                              // set up with the scene
    std::unordered_map<int, std::function<void()>> BackActionEvents;  // screen identity -> action
    std::vector<Ref<UI_Canvas>> backCanvas;                           // top = last

    UI_Canvas* BackTopUI() const;

    // The screen for id, made from "UI/" + its template name when there is no live one. A
    // missing template is a content error.
    UI_Canvas* GetUI(UI_ID id);
    // GetUI, then Setup and Open; a screen not yet open is put over every other screen first,
    // so what its Setup opens in turn lies over it.
    UI_Canvas* OpenUI(UI_ID id);
    // A live screen whose object is active in the scene.
    bool IsOpenedUI(UI_ID id) const;
    void AddBackUI(UI_Canvas* canvas);
    void PushBackAction(UI_Canvas* canvas, std::function<void()> action);
    void RemoveBackUI(UI_Canvas* canvas);
    void ClearBackKey() { backCanvas.clear(); }

protected:
    // The back key, after every ordinary per-frame step.
    void LateUpdate() override;
};

}  // namespace eq
