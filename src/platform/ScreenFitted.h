// ScreenFitted — the base of a component that fits its object's rect to the screen: it keeps a
// list of the enabled ones of its kind in the World, fits itself when it is enabled and in its
// LateUpdate (after the motions of the frame), and Canvas::FitAll fits every one of them with
// the canvas, before the pointer is routed. SafeArea and CoverScreen are its two kinds.
//
// A kind derives as `class K : public ScreenFitted<K>` and writes `void Fit()`.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace eq {

template <class Kind>
class ScreenFitted : public Component {
public:
    // Fits every enabled one of this kind in the World, in creation order (a parent before a
    // child).
    static void FitAll(World& world) {
        std::vector<Kind*>& list = List(world);
        std::sort(list.begin(), list.end(), [](const Kind* a, const Kind* b) {
            return a->GetInstanceID() < b->GetInstanceID();
        });
        for (Kind* k : list)
            if (!k->gameObject().destroyed()) k->Fit();
    }

protected:
    void OnEnable() override {
        std::vector<Kind*>& list = List(world());
        if (std::find(list.begin(), list.end(), Self()) == list.end()) list.push_back(Self());
        Self()->Fit();
    }
    void OnDisable() override {
        std::vector<Kind*>& list = List(world());
        list.erase(std::remove(list.begin(), list.end(), Self()), list.end());
    }
    void LateUpdate() override { Self()->Fit(); }

private:
    struct Registry {
        std::vector<Kind*> list;
    };
    static std::vector<Kind*>& List(World& world) { return world.Statics<Registry>().list; }
    Kind* Self() { return static_cast<Kind*>(this); }
};

}  // namespace eq
