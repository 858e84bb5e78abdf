#include "gameplay/Controller.h"

#include <algorithm>
#include <cmath>

#include "core/Cache.h"
#include "gameplay/Balance.h"
#include "gameplay/Item.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Plate.h"
#include "gameplay/Slot.h"
#include "gameplay/SlotManager.h"
#include "services/GameManager.h"
#include "services/HapticFeedback.h"
#include "services/SoundManager.h"

namespace eq {

namespace {

// Unsigned angle in degrees between two screen vectors.
float Angle(Vector2 a, Vector2 b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // A zero vector has no direction and would divide by zero. The clamp below stops rounding from
    // giving acos a value just outside -1..1.
    if (denominator < 1e-15f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)));
}

constexpr Vector2 kDown{0, -1}, kLeft{-1, 0}, kRight{1, 0};

bool Playing() {
    return GameManager::Instance()->IsState(GameState::GamePlay);
}

}  // namespace

GameObject& Controller::TakeGuide() {
    while (!spareGuides_.empty()) {
        const Ref<GameObject> guide = spareGuides_.back();
        spareGuides_.pop_back();
        if (guide.alive() && !guide->destroyed()) {
            guides_.push_back(guide);
            return *guide;
        }
    }
    GameObject& guide = world().CreateObject("Flight guide");
    guides_.emplace_back(&guide);
    return guide;
}

void Controller::ReturnGuide(GameObject& guide) {
    std::erase_if(guides_, [&guide](const Ref<GameObject>& g) { return g.get() == &guide; });
    spareGuides_.emplace_back(&guide);
}

void Controller::Start() {
    guides_.reserve(32);  // room for every item of a level in flight at once, and more
    spareGuides_.reserve(32);
    for (int i = 0; i < kGuidesAhead; ++i)
        spareGuides_.emplace_back(&world().CreateObject("Flight guide"));
    LevelManager::Instance()->OnResetEvent.Add(*this, [this] { OnReset(); });
}

void Controller::Update() {
    // A press that went down on the user interface (a button, a pop-up, a touch-blocking
    // screen, an advert over the game) belongs to it, not to the items below.
    if (!isBlockMove && Input::GetMouseButtonDown() && !UiPointer::IsPointerOverUI(world())) {
        item_ = GetItemRayPoint();
        if (!item_) return;
        startPoint_ = item_->tf->position();
        if (item_->state == Area::Inventory) {
            // An item from the row gets the two spheres fitted through its position, one from a
            // plate gets the plane; ClearEdge hides all three on release or reset.
            CaculateSphere(item_, edgeTF_1, sphereTF_1);
            CaculateSphere(item_, edgeTF_2, sphereTF_2);
        } else {
            CaculatePlane(item_, planeThrowOut);
        }
    }
    // isBlockMove is not asked here: it stops new presses, while an item already held is still put
    // down.
    if (Input::GetMouseButtonUp() && item_) {
        const Area s = item_->state;
        // Removal comes before placing, because NewItemState looks for an empty slot or stack and
        // the place just left has to be among the candidates.
        RemoveItemState(item_);
        const Area a = GetAreaRayPoint(s);
        NewItemState(item_, a);
        item_ = nullptr;
        ClearEdge();
    }
    if (item_) item_->tf->SetPosition(RayPoint());
}

bool Controller::PointerRay(int mask, RaycastHit& hit) const {
    return camera && Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit,
                                      Physics::Infinity, mask);
}

Item* Controller::GetItemRayPoint() const {
    if (!Playing() || !camera) return nullptr;
    const Vector3 pointer = Input::mousePosition();
    RaycastHit hit;
    Item* picked = nullptr;
    if (PointerRay(ITEM_LAYER, hit)) {
        picked = Cache::GetItem(hit.collider);
    } else {
        // A thumb is wider than the items: a press beside one still picks it.
        picked = NearestRowItem(*camera, {pointer.x, pointer.y});
        if (!picked) return nullptr;
    }
    SoundManager::Instance()->PlayFx(SoundID::ItemSelect);
    return picked;
}

Item* Controller::NearestRowItem(const Camera& camera, Vector2 pointer) const {
    if (!slots) return nullptr;
    // Scaled with the canvas, so the reach keeps its size relative to the interface at other
    // resolutions.
    const float reach = REACH_PIXELS * Canvas::ScaleFactorFor(Screen::width(), Screen::height());
    Item* nearest = nullptr;
    float best = reach;
    for (const Slot* slot : slots->slots) {
        Item* candidate = slot->item;
        // Only an item standing in the row: not one flying (its collider is off) or on a plate.
        if (!candidate || candidate->state != Area::Inventory) continue;
        const auto* box = dynamic_cast<const BoxCollider*>(candidate->box);
        if (!box || !box->enabled() || !box->gameObject().activeInHierarchy()) continue;
        // The outline: the screen rectangle around the collider's eight corners.
        Vector2 low(1e9f), high(-1e9f);
        // The three bits of c choose the corner's signs: c = 5 (binary 101) is +x, -y, +z.
        for (int c = 0; c < 8; ++c) {
            const Vector3 corner =
                box->center +
                box->size * 0.5f * Vector3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
            const Vector3 s = camera.WorldToScreenPoint(box->transform().TransformPoint(corner));
            low = glm::min(low, Vector2(s.x, s.y));
            high = glm::max(high, Vector2(s.x, s.y));
        }
        // Zero on an axis where the pointer lies within the rectangle. For x 100..200 and y
        // 300..400, a pointer at (230, 440) gives (30, 40), a distance of 50.
        const Vector2 outside = glm::max(glm::max(low - pointer, pointer - high), Vector2(0));
        const float distance = glm::length(outside);
        // A distance of exactly the reach still counts; after the first hit only a closer item
        // replaces it, so a tie goes to the earlier slot.
        if (distance <= best && (!nearest || distance < best)) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

Vector3 Controller::RayPoint() const {
    RaycastHit hit;
    if (Playing() && PointerRay(GROUND_LAYER, hit)) return hit.point;
    return {0, 0, 0};
}

void Controller::RemoveItemState(Item* target) {
    switch (target->state) {
        case Area::StackRight:
            stackRight->RemoveItem(target);
            break;
        case Area::StackLeft:
            stackLeft->RemoveItem(target);
            break;
        case Area::Inventory:
            slots->RemoveItem(target);
            break;
    }
}

Area Controller::GetAreaRayPoint(Area s) const {
    const Vector3 m = Input::mousePosition();
    RaycastHit hit;
    if (s != Area::Inventory && PointerRay(WATER_LAYER, hit)) return Area::Inventory;
    const Camera* view = camera;
    const Vector3 start = view->WorldToScreenPoint(startPoint_);
    const Vector2 d(m.x - start.x, m.y - start.y);
    // Too short to have a direction: the item goes back to the area it came from.
    if (glm::length(d) < MIN_DRAG_PIXELS) return s;
    if (s == Area::StackRight) {
        if (Angle(d, kDown) <= kPlateDownAngle) return Area::Inventory;
        return Angle(d, kLeft) <= kPlateAcrossAngle ? Area::StackLeft : Area::StackRight;
    }
    if (s == Area::StackLeft) {
        if (Angle(d, kDown) <= kPlateDownAngle) return Area::Inventory;
        return Angle(d, kRight) <= kPlateAcrossAngle ? Area::StackRight : Area::StackLeft;
    }
    if (Angle(d, kDown) < kInventoryDownAngle) return Area::Inventory;
    const Vector3 r = view->WorldToScreenPoint(stackRight->tf->position());
    const Vector3 l = view->WorldToScreenPoint(stackLeft->tf->position());
    // Level with or above either plate on the screen, the nearer plate wins.
    if (m.y >= r.y || m.y >= l.y) {
        const Vector3 toR = r - m, toL = l - m;
        return glm::dot(toR, toR) > glm::dot(toL, toL) ? Area::StackLeft : Area::StackRight;
    }
    // Below both plates, the one the drag points at more directly wins. With the pointer at (500,
    // 300), a drag straight up, the right plate at (800, 600) and the left at (200, 700), the
    // angles are 45 and about 37 degrees, so the left is chosen.
    const float towardR = Angle(Vector2(r.x - m.x, r.y - m.y), d);
    const float towardL = Angle(Vector2(l.x - m.x, l.y - m.y), d);
    return towardR < towardL ? Area::StackRight : Area::StackLeft;
}

void Controller::NewItemState(Item* target, Area area) {
    const Vector3 p = startPoint_;
    // A drop turned back to its own plate passes twice; three passes settle every case.
    for (int pass = 0; pass < 3; ++pass) {
        SoundManager::Instance()->PlayFxMove();
        if (area == Area::StackRight || area == Area::StackLeft) {
            Plate* plate = area == Area::StackRight ? stackRight : stackLeft;
            if (PlateStack* stack = plate->GetStackEmpty()) {
                target->transform().SetParent(plate->tf, true);
                stack->SetCacheItem(target);
                target->SetState(area);
                return;
            }
            // Locked or full: the plate says no under the finger too.
            if (LevelManager* level = LevelManager::Instance(); pass == 0 && level->userData)
                HapticFeedback::Play(HapticFeedback::Kind::Refused, *level->userData);
            const Area other = area == Area::StackRight ? Area::StackLeft : Area::StackRight;
            if (target->state == other) {
                area = other;
                continue;
            }
            break;  // to the fallback
        }
        Slot* slot = slots->GetSlotEmptyNearest();
        if (!slot) {
            Log::Error("no empty slot for " + target->gameObject().name());
            return;
        }
        slot->item = target;
        if (target->state != Area::Inventory && !retrying_) balance->UpdateState();
        target->SetState(Area::Inventory);
        StartCoroutine(IEFlight(target, target->tf->position(), slot->itemTF->position()));
        return;
    }
    // A plate was chosen but had no room: back to the slot nearest the start point.
    Slot* slot = slots->GetSlotNearest(p);
    if (!slot) {
        Log::Error("no empty slot for " + target->gameObject().name());
        return;
    }
    slot->item = target;
    target->SetState(Area::Inventory);
    StartCoroutine(IEFlight(target, target->tf->position(), p));
}

void Controller::OnRetry() {
    retrying_ = true;
    stackRight->RetryItem(*this);
    stackLeft->RetryItem(*this);
    retrying_ = false;
    balance->UpdateState();
}

void Controller::OnReset() {
    StopAllCoroutines();
    // The stopped flights' guides are spare again.
    for (const Ref<GameObject>& guide : guides_)
        if (guide.alive() && !guide->destroyed()) spareGuides_.push_back(guide);
    guides_.clear();
    item_ = nullptr;
    ClearEdge();
    stackRight->OnReset();
    stackLeft->OnReset();
}

void Controller::CaculateSphere(Item* target, Transform* edgeTF, Transform* sphereTF) {
    if (!edgeTF || !sphereTF) return;
    const Vector3 p = target->tf->position();
    const Vector3 e = edgeTF->position();
    const float d = glm::length(p - Vector3(e.x, p.y, e.z));
    const float rise = e.y - p.y;
    if (std::abs(rise) < 1e-5f) return;  // no sphere passes level points with its centre below
    // The centre lies on the vertical line through the edge, placed so that the sphere passes
    // through both the edge and the item. With d = 3 and rise = 1 it is 10 / 2 = 5 below the edge,
    // and the item is also sqrt(9 + 16) = 5 away. The scale is the diameter, 10.
    const Vector3 c(e.x, e.y + (d * d + rise * rise) / (-2 * rise), e.z);
    const float r = glm::length(p - c);
    sphereTF->SetPosition(c);
    sphereTF->SetLocalScale(Vector3(2 * r));
    sphereTF->gameObject().SetActive(true);
}

void Controller::CaculatePlane(Item* target, Transform* plane) {
    if (!plane) return;
    const Vector3 p = target->tf->position();
    const Vector3 q = plane->position();
    // The item's x is replaced by 0, so its sideways position does not affect the tilt. With the
    // plane at x = 0 and the item 3 above and 4 along z, reach is 5 and the pitch becomes about
    // -36.9 degrees.
    const float reach = glm::length(Vector3(0, p.y, p.z) - q);
    const float alpha = reach > 0 ? std::asin(std::clamp((p.y - q.y) / reach, -1.0f, 1.0f)) : 0;
    plane->SetEulerAngles({-glm::degrees(alpha), 0, 0});
    plane->gameObject().SetActive(true);
}

void Controller::ClearEdge() {
    for (Transform* t : {sphereTF_1, sphereTF_2, planeThrowOut})
        if (t) t->gameObject().SetActive(false);
}

Routine Controller::IEFlight(Item* target, Vector3 start, Vector3 finish) {
    target->Block(true);
    GameObject& guide = TakeGuide();
    co_await Item::Fly(target, &guide.transform(), start, finish);
    ReturnGuide(guide);
    co_await NextFrame();
    target->Block(false);
}

}  // namespace eq
