// Session, the screen: one walk of the user interface says what is seen and what takes a touch
// where; the screen on top takes the back key and the touches; what is shown matches the profile.
#include <algorithm>

#include "app/ExplorerSession.h"
#include "data/ProfileBuilder.h"
#include "data/UserData.h"
#include "gameplay/Item.h"
#include "gameplay/Magnifier.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "platform/UiPointer.h"
#include "platform/UiWalk.h"
#include "scenes/ProfileAsset.h"
#include "scenes/content/SkinModels.h"
#include "services/GameManager.h"
#include "ui/UI_Game.h"
#include "ui/UI_Static.h"
#include "ui/screens/UI_Shop.h"
#include "ui/screens/UI_ShopItem.h"

namespace eq::explore {

namespace {

constexpr int kGridX = 5, kGridY = 8;  // points where the touch order is checked

}  // namespace

std::vector<ShownButton> ShownButtons(World& world) {
    std::vector<ShownButton> out;
    UiWalk::ForEach(world, [&](const UiNode& n) {
        if (n.alpha <= 0.01f) return false;
        if (n.button && n.interactable && n.rectTransform && n.button->IsInteractable()) {
            const Vector2 c = n.rect.center();
            const glm::vec4 p = n.world * glm::vec4(c.x, c.y, 0, 1);
            out.push_back({n.gameObject->name(), {p.x, p.y}});
        }
        return true;
    });
    return out;
}

std::optional<UI_ID> Session::TopScreen(const UiPicture& picture) const {
    for (auto it = picture.drawOrder.rbegin(); it != picture.drawOrder.rend(); ++it)
        if (*it != UI_ID::Tutorial_1) return *it;
    return std::nullopt;
}

std::optional<UI_ID> Session::ScreenOf(const UI_Canvas* canvas) const {
    for (const auto& [id, ref] : ui_->UICanvas)
        if (ref.get() == canvas) return id;
    return std::nullopt;
}

std::string Session::OwnerOf(GameObject* object, std::optional<UI_ID>* screen) const {
    if (screen) *screen = std::nullopt;
    if (!object) return "";
    for (Transform* t = &object->transform(); t; t = t->parent())
        for (const auto& [id, ref] : ui_->UICanvas)
            if (ref.alive() && &ref->transform() == t && ui_->IsOpenedUI(id)) {
                if (screen) *screen = id;
                return std::string(ScreenIdName(id));
            }
    const Transform* t = &object->transform();
    while (t->parent() && t->parent()->parent()) t = t->parent();
    return "layer " + t->gameObject().name();
}

UiPicture Session::Picture() {
    UiPicture pic;
    struct Node {
        Transform* object;
        glm::mat4 world;
        Rect rect;
        bool visible;
        bool target;
    };
    std::vector<Node> nodes;
    std::vector<std::pair<const Transform*, UI_ID>> roots;
    for (const auto& [id, ref] : ui_->UICanvas)
        if (ref.alive() && ui_->IsOpenedUI(id)) roots.emplace_back(&ref->transform(), id);
    UiWalk::ForEach(*world_, [&](const UiNode& n) {
        for (const auto& [root, id] : roots)
            if (root == &n.gameObject->transform() &&
                std::find(pic.drawOrder.begin(), pic.drawOrder.end(), id) == pic.drawOrder.end())
                pic.drawOrder.push_back(id);
        if (!n.rectTransform) return;
        bool visible = false;
        if (n.image && n.image->color.a * n.alpha > 0.02f && n.image->fillAmount > 0.01f)
            visible = true;
        if (n.text && !n.text->text.empty() && n.text->color.a * n.alpha > 0.02f) visible = true;
        const bool target = n.raycastable && ((n.image && n.image->raycastTarget) ||
                                              (n.text && n.text->raycastTarget));
        if (visible || target)
            nodes.push_back({&n.gameObject->transform(), n.world, n.rect, visible, target});
    });
    const float w = static_cast<float>(world_->device().screenWidth);
    const float h = static_cast<float>(world_->device().screenHeight);
    // A grid over the screen, and the middle of every button shown.
    std::vector<Vector2> points;
    for (int gx = 0; gx < kGridX; ++gx)
        for (int gy = 0; gy < kGridY; ++gy)
            points.emplace_back(w * (gx + 0.5f) / kGridX, h * (gy + 0.5f) / kGridY);
    for (const ShownButton& b : ShownButtons(*world_)) points.push_back(b.center);
    for (const Vector2& point : points) {
        {
            UiPicture::Spot spot;
            spot.p = point;
            GameObject* seen = nullptr;
            GameObject* touched = nullptr;
            for (const Node& node : nodes) {
                Vector2 local;
                if (!RectTransform::ScreenPointToLocal(node.world, spot.p, local) ||
                    !node.rect.Contains(local))
                    continue;
                if (node.visible) seen = &node.object->gameObject();
                if (node.target) touched = &node.object->gameObject();
            }
            std::optional<UI_ID> seenScreen;
            OwnerOf(seen, &seenScreen);
            spot.seen = seenScreen ? std::string(ScreenIdName(*seenScreen)) : "";
            spot.touched = OwnerOf(touched);
            Button* pressed = touched ? UiPointer::ButtonOf(*touched) : nullptr;
            spot.touchedButton = pressed && pressed->IsInteractable();
            if (Button* shown = seen ? UiPointer::ButtonOf(*seen) : nullptr)
                spot.seenButton = shown->gameObject().name();
            pic.spots.push_back(spot);
        }
    }
    return pic;
}

void Session::SnapshotBackState(BackState& s) {
    s.screens.clear();
    for (size_t id = 0; id < kScreenCount; ++id)
        if (ui_->IsOpenedUI(static_cast<UI_ID>(id))) {
            if (!s.screens.empty()) s.screens += ",";
            s.screens += ScreenIdName(static_cast<UI_ID>(id));
        }
    s.state = std::string(EnumName(game_->gameState));
    s.level = ProfileAsset(*world_).PlayingLevel;
    s.stack.clear();
    for (const Ref<UI_Canvas>& c : ui_->backCanvas) s.stack.push_back(c.get());
}

void Session::CheckOrder() {
    OfflineAds::Report ads = Ads()->report();
    // The advert is over everything (the back key is checked on use); what shows under it
    // is seen again once it closes.
    if (ads.showing) {
        hiddenTopSince_ = 0;
        return;
    }
    const UiPicture pic = Picture();
    const std::optional<UI_ID> top = TopScreen(pic);
    const UI_Canvas* backTop = ui_->BackTopUI();
    const std::optional<UI_ID> back = backTop ? ScreenOf(backTop) : std::nullopt;
    if (top != back)
        Fail("order.back-target",
             "the screen on top is " + (top ? std::string(ScreenIdName(*top)) : "none") +
                 " but the back key acts on " + (back ? std::string(ScreenIdName(*back)) : "none"));
    const std::string topName = top ? std::string(ScreenIdName(*top)) : "";
    // The full-screen layers (the menu, the level, the tutorials) lie under the pop-ups: a
    // pop-up drawn under one is buried there, seen through it and out of reach.
    for (size_t i = 0; i < pic.drawOrder.size(); ++i)
        for (size_t j = i + 1; j < pic.drawOrder.size(); ++j)
            if (!IsLayer(pic.drawOrder[i]) && IsLayer(pic.drawOrder[j]))
                return Fail("order.buried", std::string("the pop-up ") +
                                                std::string(ScreenIdName(pic.drawOrder[i])) +
                                                " is open under the full-screen " +
                                                std::string(ScreenIdName(pic.drawOrder[j])));
    for (const UiPicture::Spot& s : pic.spots) {
        if (s.seen.empty() || s.seen == s.touched) continue;
        // The screen on top keeps the touches off what shows through around it (a pop-up's
        // catcher), and the touch block takes every touch while a timed sequence (a win's
        // delay, a skip) runs, on purpose.
        if (s.touched == topName || s.touched == ScreenIdName(UI_ID::BlockRaycast)) continue;
        // A developer's run puts the developer tools over everything, their touch margins
        // too, on purpose: a tester reaches them on any screen.
        if (s.touched == "layer DevTools") continue;
        // The first tutorial's hand is drawn over the level and lets the touches through to
        // the items and the screen under it.
        if (s.seen == ScreenIdName(UI_ID::Tutorial_1)) continue;
        // Pictures and labels that take no touch let it through to the level: only a button
        // seen there must be what the touch presses.
        if (s.touched.empty() && s.seenButton.empty()) continue;
        Fail("order.touch", "at (" + Num(s.p.x) + ", " + Num(s.p.y) + ") " + s.seen +
                                (s.seenButton.empty() ? "" : " (" + s.seenButton + ")") +
                                " is seen on top, but a touch there goes to " +
                                (s.touched.empty() ? "the level" : s.touched) +
                                (s.touchedButton ? ", pressing a button" : ""));
        break;
    }
    // A screen on top that shows nothing for long (open, faded out) takes the touches from
    // what is seen under it. The touch block is meant to be unseen.
    bool shows = false;
    for (const UiPicture::Spot& s : pic.spots) shows = shows || s.seen == topName;
    if (!top || shows || *top == UI_ID::BlockRaycast) {
        hiddenTopSince_ = 0;
    } else if (hiddenTopSince_ == 0 || hiddenTop_ != *top) {
        hiddenTop_ = *top;
        hiddenTopSince_ = backend_->frames();
    } else if (backend_->frames() - hiddenTopSince_ > kStuckFrames) {
        Fail("order.hidden-top", topName + " has been on top for " +
                                     std::to_string(kStuckFrames / 60) +
                                     " s with nothing of it seen, taking the touches");
    }
}

void Session::CheckShown() {
    UI_Static* hud = UI_Static::Instance();
    const UserData& p = ProfileAsset(*world_);
    // A prize decided before its coins fly (a card still turning) is held back too.
    if (hud && hud->cashTxt) {
        const int shown = hud->ShownCash();
        if (hud->cashTxt->text != UI_Static::CashText(shown) || shown > p.Cash())
            Fail("screen.counter", "the cash counter shows " + hud->cashTxt->text +
                                       " where the profile holds " + std::to_string(p.Cash()) +
                                       ", " + std::to_string(p.Cash() - shown) +
                                       " of it not shown yet");
    }
    const KeyValueStore& st = *disk_;
    auto equipped = [&](ProfileBuilder::Family family, size_t count, const char* kind) {
        int n = 0;
        for (size_t i = 0; i < count; ++i)
            n += st.GetInt(ProfileBuilder::SkinKey(family, int(i)), 0) ==
                 static_cast<int>(ItemState::Selected);
        if (n != 1) Fail("ledger.equipped", std::to_string(n) + " " + kind + " skins equipped");
    };
    equipped(ProfileBuilder::Scale, content::ScaleSkins().size(), "balance");
    equipped(ProfileBuilder::Root, content::RootSkins().size(), "stand");
    auto shop = ui_->UICanvas.find(UI_ID::Shop);
    if (shop != ui_->UICanvas.end() && shop->second.alive() && ui_->IsOpenedUI(UI_ID::Shop) &&
        !ui_->IsOpenedUI(UI_ID::BlockRaycast)) {
        if (auto* s = dynamic_cast<UI_Shop*>(shop->second.get())) {
            auto locks = [&](const auto& entries, ProfileBuilder::Family family, const char* kind) {
                for (const UI_ShopItem* e : entries) {
                    if (!e || !e->lockGO) continue;
                    const bool locked = st.GetInt(ProfileBuilder::SkinKey(family, e->ID), 0) ==
                                        static_cast<int>(ItemState::Lock);
                    if (e->lockGO->activeSelf() != locked)
                        Fail("screen.locks",
                             std::string("the shop shows ") + kind + " skin " +
                                 std::to_string(e->ID) + (locked ? " unlocked" : " locked") +
                                 " where the profile has it " + (locked ? "locked" : "owned"));
                }
            };
            locks(s->scales, ProfileBuilder::Scale, "balance");
            locks(s->roots, ProfileBuilder::Root, "stand");
        }
    }
    for (const Magnifier* m : world_->FindObjectsOfType<Magnifier>()) {
        if (!m->gameObject().activeInHierarchy() || !m->target || !m->weightTxt) continue;
        const Item* item = m->target->gameObject().GetComponent<Item>();
        const std::vector<Item*> items = Items();
        if (!item || std::find(items.begin(), items.end(), item) == items.end())
            Fail("screen.weights", "a weight label " + m->weightTxt->text +
                                       " follows something that is no item of the level");
        else if (m->weightTxt->text != NumberText::FormatGeneral(item->weight))
            Fail("screen.weights", "the label of " + item->gameObject().name() + " shows " +
                                       m->weightTxt->text + " where it weighs " +
                                       NumberText::FormatGeneral(item->weight));
    }
}

bool Session::IsLayer(UI_ID id) {
    return id == UI_ID::GamePlay || id == UI_ID::MainMenu || id == UI_ID::Tutorial_1 ||
           id == UI_ID::Tutorial_2;
}

void Session::Cover() {
    const UiPicture pic = Picture();
    const std::optional<UI_ID> top = TopScreen(pic);
    std::string key = top ? std::string(ScreenIdName(*top)) : "none";
    key += " / ";
    key += EnumName(game_->gameState);
    if (Ads()->report().showing) key += " / advert";
    covered_.insert(key);
}

}  // namespace eq::explore
