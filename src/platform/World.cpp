#include "platform/World.h"

#include <algorithm>
#include <exception>

#include "platform/ContentError.h"
#include "platform/Contract.h"
#include "platform/LocalTransfer.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/OfflineAds.h"
#include "platform/RectTransform.h"
#include "platform/UiPointer.h"

namespace eq {

namespace {
// The scene's texts are read on a loading thread; a browser build without threads (a thread
// there needs cross-origin isolation that ordinary hosting does not give) reads them when the
// scene switches, on the same frame.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kLoadingThread = std::launch::deferred;
#else
constexpr std::launch kLoadingThread = std::launch::async;
#endif
}  // namespace

World* World::current_ = nullptr;

namespace {
RoutineTask* g_runningTask = nullptr;

// A step that throws is logged and the frame goes on, as a player would want; a content error
// (a missing template, a malformed table) is fatal and goes up to the executable.
template <class F>
void Guarded(const Component& c, const char* step, F&& f) {
    try {
        f();
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string(step) + " of " + c.name() + " failed: " + e.what());
    }
}
}  // namespace

// ==== Construction ====

World::World(PlatformServices services)
    : services_(std::move(services)),
      random_(services_.seed),
      resources_(services_.assetDir.empty() ? std::filesystem::path(EQ_ASSET_DIR)
                                            : services_.assetDir) {
    if (!services_.store) services_.store = std::make_unique<MemoryStore>();
    if (!services_.urlOpener) services_.urlOpener = std::make_unique<RecordingUrlOpener>();
    if (!services_.analytics) services_.analytics = std::make_unique<MemoryAnalytics>();
    if (!services_.ads) services_.ads = std::make_unique<OfflineAds>();
    if (!services_.transfer) services_.transfer = std::make_unique<LocalTransfer>();
    if (!services_.haptics) services_.haptics = std::make_unique<RecordingHaptics>();
    if (services_.version.empty()) services_.version = EQ_VERSION;
    dontDestroyScene_.buildIndex = -1;
    // Tasks for as many routines at once as the game's busiest screens run (a payout's coins
    // with a level's flights, under a hundred), made before the first frame so that a new
    // peak in play does not reach the heap; more are made when needed.
    taskStore_.reserve(kPreparedTasks);
    for (int i = 0; i < kPreparedTasks; ++i) {
        taskStore_.push_back(std::make_unique<RoutineTask>());
        freeTasks_.push_back(taskStore_.back().get());
    }
    tasks_.reserve(kPreparedTasks);
    tearDownStack_.reserve(kTearDownRoom);
    dontDestroyScene_.name = "DontDestroyOnLoad";
    dontDestroyScene_.isLoaded = true;
    scenes_.push_back(std::make_unique<Scene>(Scene{-1, "Untitled", true}));
    activeScene_ = scenes_.back().get();
    previous_ = current_;
    current_ = this;
}

World::~World() {
    // Everything is torn down while the World is still current, so OnDestroy steps can reach it.
    World* const before = current_;
    current_ = this;
    pendingLoad_.reset();
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform_.parent()) TearDown(*o);
    for (RoutineTask* t : tasks_)
        if (t->inUse) FinishTask(*t);
    objects_.clear();
    statics_.clear();
    current_ = before == this ? previous_ : before;
}

// ==== Objects ====

GameObject& World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *objects_.back();
    go.scene_ = activeScene_;
    if (parent) {
        go.transform_.parent_ = parent;
        parent->children_.push_back(&go.transform_);
        go.scene_ = parent->gameObject().scene_;
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return go;
}

GameObject& World::BuildCopy(const Prefab& prefab, Transform* parent) {
    GameObject& root = CreateObject(prefab.name(), parent);
    if (prefab.factory()) prefab.factory()(root);
    return root;
}

GameObject& World::Instantiate(const Prefab& prefab, Transform* parent) {
    BuildScope scope(*this);
    return BuildCopy(prefab, parent);
}

GameObject& World::Instantiate(const Prefab& prefab, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    BuildScope scope(*this);
    GameObject& root = BuildCopy(prefab, parent);
    // Placed before the scope ends, so the copy's Awake already sees where it stands.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return root;
}

void World::OnAttached(Component& c) {
    components_.push_back(&c);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) Wake(c);
}

void World::EndBuild(size_t start, bool unwinding) {
    if (--buildDepth_ > 0) return;
    // Only this scope's own components: a template copied from inside an Awake (a pool filling
    // itself while its scene wakes) wakes its copy at once and leaves the scene's list alone.
    // An Awake or OnEnable may build more; those join the list and wake in the same pass.
    struct DropOnExit {
        std::vector<Component*>& list;
        size_t start;
        ~DropOnExit() {
            if (list.size() > start) list.resize(start);
        }
    } drop{pendingAwake_, start};
    if (unwinding) return;
    for (size_t i = start; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (!c->destroyed_ && !c->awoken_ && c->gameObject().activeInHierarchy() &&
            !c->gameObject().destroyed())
            Wake(*c);
    }
}

void World::Wake(Component& c) {
    c.awoken_ = true;
    pendingStart_.push_back(&c);
    Guarded(c, "Awake", [&] { c.Awake(); });
    if (!c.destroyed_ && c.enabled_ && c.gameObject().activeInHierarchy()) Enable(c);
}

void World::Enable(Component& c) {
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::Disable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::OnComponentEnabledChanged(Component& c) {
    if (!c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_)
        Enable(c);
    else
        Disable(c);
}

void World::RefreshActivation(GameObject& go) {
    Transform* parent = go.transform_.parent();
    const bool now = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    // Copy the pointers: a step may add components to the object.
    const size_t n = go.components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component& c = *go.components_[i];
        if (c.destroyed_) continue;
        if (now) {
            if (!c.awoken_) {
                if (buildDepth_ == 0) Wake(c);
            } else if (c.enabled_) {
                Enable(c);
            }
        } else {
            Disable(c);
            StopRoutinesOf(c);
        }
    }
    // By index: a step may add children; copying the list would allocate at every SetActive.
    for (size_t i = 0; i < go.transform_.children_.size(); ++i)
        RefreshActivation(go.transform_.children_[i]->gameObject());
}

void World::OnReparented(GameObject& go) {
    Transform* parent = go.transform_.parent();
    SetSceneRecursive(go, parent ? parent->gameObject().scene_ : activeScene_);
    RefreshActivation(go);
}

void World::SetSceneRecursive(GameObject& go, Scene* scene) {
    go.scene_ = scene;
    for (Transform* c : go.transform_.children()) SetSceneRecursive(c->gameObject(), scene);
}

namespace {

// Moves the elements that are in (keep) to the end, keeping the order on both sides, in place
// and without allocating: each run of them is rotated past what follows it.
template <class Vector, class In>
void MoveToEnd(Vector& v, In in) {
    size_t tail = v.size();  // [tail, size) holds the moved ones
    size_t i = tail;
    while (i > 0) {
        if (!in(v[i - 1])) {
            --i;
            continue;
        }
        const size_t runEnd = i;
        while (i > 0 && in(v[i - 1])) --i;
        std::rotate(v.begin() + static_cast<std::ptrdiff_t>(i),
                    v.begin() + static_cast<std::ptrdiff_t>(runEnd),
                    v.begin() + static_cast<std::ptrdiff_t>(tail));
        tail -= runEnd - i;
    }
}

}  // namespace

void World::Adopt(GameObject& copy, Transform* parent) {
    const Transform& root = copy.transform_;
    auto inCopy = [&root](const GameObject& o) { return o.transform_.IsChildOf(root); };
    // New ids in the order of the old ones: objects and components as they were made.
    adoptScratch_.clear();
    for (const auto& o : objects_) {
        if (!inCopy(*o)) continue;
        adoptScratch_.push_back(o.get());
        for (const auto& c : o->components_) {
            EQ_EXPECT(!c->awoken_,
                      "a copy adopted has not woken: it was built under an inactive object");
            adoptScratch_.push_back(c.get());
        }
    }
    std::sort(adoptScratch_.begin(), adoptScratch_.end(), [](const Object* a, const Object* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    for (Object* o : adoptScratch_) o->TakeNewInstanceId();
    MoveToEnd(objects_, [&](const std::unique_ptr<GameObject>& o) { return inCopy(*o); });
    MoveToEnd(components_, [&](const Component* c) { return inCopy(c->gameObject()); });
    // Woken as a copy is, once it is in place: in the order its components were made.
    BuildScope scope(*this);
    size_t first = components_.size();
    while (first > 0 && inCopy(components_[first - 1]->gameObject())) --first;
    for (size_t i = first; i < components_.size(); ++i)
        if (!components_[i]->destroyed_) pendingAwake_.push_back(components_[i]);
    // A layout keeps its anchors, not its place: what was laid out in the holder's rect is moved
    // to where the same anchors put it in the new parent's, before anything wakes to see it.
    RectTransform* rt = copy.GetComponent<RectTransform>();
    const Rect before = rt ? rt->rect() : Rect{};
    const Vector2 anchored = rt ? rt->anchoredPosition() : Vector2{0, 0};
    copy.transform_.SetParent(parent, false);
    if (rt) {
        rt->SetAnchoredPosition(anchored);
        rt->Reanchor(before);
    }
}

void World::DontDestroyOnLoad(GameObject& go) {
    GameObject& root = go.transform_.root().gameObject();
    SetSceneRecursive(root, &dontDestroyScene_);
}

void World::TearDownComponent(Component& c) {
    if (c.destroyed_) return;
    if (c.gameObject().activeInHierarchy()) Disable(c);
    StopRoutinesOf(c);
    CancelInvokes(c, {});
    if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.destroyed_ = true;
    c.ExpireLife();
    anyDestroyed_ = true;
}

void World::TearDown(GameObject& go) {
    if (go.destroyed_) return;
    go.destroyed_ = true;
    // The children as they were, kept on one stack shared by the nested calls (each child
    // leaves the list as it goes), so a destruction allocates nothing once the stack has grown.
    const std::vector<Transform*>& children = go.transform_.children();
    const size_t base = tearDownStack_.size(), count = children.size();
    tearDownStack_.insert(tearDownStack_.end(), children.begin(), children.end());
    for (size_t i = base; i < base + count; ++i) TearDown(tearDownStack_[i]->gameObject());
    tearDownStack_.resize(base);
    for (size_t i = 0; i < go.components_.size(); ++i) TearDownComponent(*go.components_[i]);
    go.transform_.DetachFromParent();
    go.activeInHierarchy_ = false;
    go.ExpireLife();
    anyDestroyed_ = true;
}

// Destroy marks the subtree at once (no more steps) but keeps Refs alive until the frame ends,
// when TearDown runs; DestroyImmediate tears down now.
void World::Destroy(GameObject& go) {
    if (go.destroyed_) return;
    // A kept scratch list, so destroying during play does not allocate.
    std::vector<GameObject*>& stack = destroyScratch_;
    stack.clear();
    stack.push_back(&go);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        for (Transform* c : o->transform_.children()) stack.push_back(&c->gameObject());
    }
    destroyQueue_.push_back(&go);
}

void World::Destroy(Component& c) {
    if (c.destroyed_ || c.pendingDestroy_) return;
    c.pendingDestroy_ = true;
    componentDestroyQueue_.push_back(&c);
}

void World::DestroyImmediate(GameObject& go) {
    TearDown(go);
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name() == name) return o.get();
    return nullptr;
}

size_t World::objectCount() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(),
                                             [](const auto& o) { return !o->destroyed_; }));
}

void World::FreeDestroyed() {
    // Queued destructions first: their OnDestroy runs now, at the end of the frame.
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i)
        TearDownComponent(*componentDestroyQueue_[i]);
    componentDestroyQueue_.clear();
    for (size_t i = 0; i < destroyQueue_.size(); ++i) TearDown(*destroyQueue_[i]);
    destroyQueue_.clear();
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    auto dead = [](const Component* c) { return c->destroyed_; };
    std::erase_if(components_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(pendingAwake_, dead);
    for (auto& o : objects_)
        if (!o->destroyed_)
            std::erase_if(o->components_, [](const auto& c) { return c->destroyed_; });
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

// ==== Scenes ====

void World::RegisterScene(SceneDefinition definition) {
    std::erase_if(sceneDefs_,
                  [&](const SceneDefinition& d) { return d.buildIndex == definition.buildIndex; });
    sceneDefs_.push_back(std::move(definition));
}

const SceneDefinition* World::FindScene(int buildIndex) const {
    for (const auto& d : sceneDefs_)
        if (d.buildIndex == buildIndex) return &d;
    return nullptr;
}

void World::LoadScene(int buildIndex) {
    const SceneDefinition* def = FindScene(buildIndex);
    if (!def)
        throw ContentError("scenes", 0, 0,
                           "no scene with build index " + std::to_string(buildIndex));
    // The old scene goes, except what was kept across loads.
    for (auto& o : objects_)
        if (!o->destroyed_ && o->scene_ == activeScene_ && !o->transform_.parent()) TearDown(*o);
    activeScene_->isLoaded = false;
    scenes_.push_back(std::make_unique<Scene>(Scene{buildIndex, def->name, true}));
    activeScene_ = scenes_.back().get();
    ++sceneLoads_;
    Log::Info("scene " + std::to_string(buildIndex) + " (" + def->name + ") loaded");
    BuildScope scope(*this);
    if (def->build) def->build(*this);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    const SceneDefinition* def = FindScene(buildIndex);
    if (!def)
        throw ContentError("scenes", 0, 0,
                           "no scene with build index " + std::to_string(buildIndex));
    auto load = std::make_unique<PendingLoad>();
    load->buildIndex = buildIndex;
    load->requestedFrame = clock_.frameCount;
    load->op = std::make_shared<AsyncOperation>();
    if (!def->preloadTexts.empty()) {
        std::vector<std::string> texts = def->preloadTexts;
        Resources* resources = &resources_;
        load->preload = std::async(kLoadingThread, [resources, texts] {
            for (const auto& t : texts) resources->PreloadText(t);
        });
    }
    auto op = load->op;
    pendingLoad_ = std::move(load);
    return op;
}

void World::CompleteAtFrameEnd(std::function<bool()> call) {
    frameEndCalls_.push_back({clock_.frameCount, std::move(call)});
}

void World::RunFrameEndCalls() {
    // A call may ask for another; that one waits for a later frame like any other.
    for (size_t i = 0; i < frameEndCalls_.size();) {
        if (clock_.frameCount <= frameEndCalls_[i].requestedFrame) {
            ++i;
            continue;
        }
        std::function<bool()> call = frameEndCalls_[i].call;
        if (call())
            frameEndCalls_.erase(frameEndCalls_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void World::CompleteSceneLoad() {
    // A load switches at the end of the frame after the one that asked for it, whatever the
    // loading thread's speed, so headless runs stay the same frame for frame.
    if (!pendingLoad_ || clock_.frameCount <= pendingLoad_->requestedFrame) return;
    // The scene reads the profile as it starts: a store still reading it holds the switch.
    if (!services_.store->Loaded()) return;
    std::unique_ptr<PendingLoad> load = std::move(pendingLoad_);
    if (load->preload.valid()) load->preload.get();
    LoadScene(load->buildIndex);
    load->op->done_ = true;
}

// ==== Frames ====

void World::Step(float realDeltaSeconds) {
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    clock_.frameCount += 1;
    clock_.unscaledDeltaTime = realDeltaSeconds;
    clock_.deltaTime = realDeltaSeconds * clock_.timeScale;
    clock_.unscaledTime += realDeltaSeconds;
    clock_.time += clock_.deltaTime;
    services_.store->BeginFrame();

    RunStarts();
    UiPointer::Route(*this);
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && Steppable(*c)) Guarded(*c, "Update", [&] { c->Update(); });
    }
    RunInvokes();
    RunRoutines();
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && Steppable(*c)) Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }
    CompleteSceneLoad();
    RunFrameEndCalls();
    FreeDestroyed();
    services_.store->EndFrame();
}

void World::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (Steppable(*c))
            Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

void World::RunStarts() {
    // A Start may create components that start in this same pass.
    size_t kept = 0;
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_ || c->started_) continue;
        if (!Steppable(*c)) {
            pendingStart_[kept++] = c;
            continue;
        }
        c->started_ = true;
        Guarded(*c, "Start", [&] { c->Start(); });
    }
    pendingStart_.resize(std::min(kept, pendingStart_.size()));
}

bool World::Steppable(const Component& c) {
    return c.isActiveAndEnabled() && !c.pendingDestroy_ && !c.gameObject().pendingDestroy_;
}

// ==== Delayed calls ====

void World::AddInvoke(Component& owner, std::string_view method, float delay) {
    if (owner.destroyed_) return;
    invokes_.push_back(
        {&owner, std::string(method), clock_.time + delay, clock_.frameCount + 1, true});
    ++owner.invokeCount_;
}

void World::CancelInvokes(Component& owner, std::string_view method) {
    for (auto& e : invokes_)
        if (e.live && e.owner == &owner && (method.empty() || e.method == method)) {
            e.live = false;
            --owner.invokeCount_;
        }
}

bool World::IsInvoking(const Component& owner, std::string_view method) const {
    for (const auto& e : invokes_)
        if (e.live && e.owner == &owner && (method.empty() || e.method == method)) return true;
    return false;
}

void World::RunInvokes() {
    if (invokes_.empty()) return;
    for (size_t i = 0; i < invokes_.size(); ++i) {
        if (!invokes_[i].live || clock_.frameCount < invokes_[i].fireFrame ||
            clock_.time + 1e-9 < invokes_[i].fireTime)
            continue;
        invokes_[i].live = false;
        Component* owner = invokes_[i].owner;
        --owner->invokeCount_;
        const std::string method = invokes_[i].method;  // the vector may grow during the call
        bool found = false;
        for (auto& m : owner->methods_)
            if (m.first == method) {
                found = true;
                Guarded(*owner, "Invoke", [&] { m.second(); });
                break;
            }
        if (!found) Log::Error("Invoke: " + owner->name() + " has no method named " + method);
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.live; });
}

// ==== Routines ====

RoutineTask* World::RunningTask() {
    return g_runningTask;
}

Coroutine World::StartRoutine(Component& owner, Routine routine) {
    if (!routine) return {};
    if (owner.destroyed_ || !owner.gameObject().activeInHierarchy()) {
        Log::Error("routine not started: " + owner.name() + " is inactive");
        return {};
    }
    RoutineTask* task;
    if (!freeTasks_.empty()) {
        task = freeTasks_.back();
        freeTasks_.pop_back();
    } else {
        taskStore_.push_back(std::make_unique<RoutineTask>());
        task = taskStore_.back().get();
        // Both lists hold at most every task made, so they grow only here, with the store,
        // and a frame that starts or ends a pooled task allocates nothing.
        freeTasks_.reserve(taskStore_.size());
        tasks_.reserve(taskStore_.size());
    }
    task->owner = &owner;
    task->root = routine.release();
    task->current = task->root;
    task->wait = RoutineTask::Wait::Running;
    task->serial = ++taskSerial_;
    task->inUse = true;
    task->running = false;
    task->stopRequested = false;
    ++owner.routineCount_;
    tasks_.push_back(task);
    const Coroutine handle{task, task->serial};
    Resume(*task);
    return handle;
}

void World::Resume(RoutineTask& task) {
    RoutineTask* const outer = g_runningTask;
    g_runningTask = &task;
    task.running = true;
    task.wait = RoutineTask::Wait::Running;
    task.current.resume();
#if EQ_ROUTINE_TRAMPOLINE
    // A routine that suspended without a wait handed over to the one it awaits, or back to
    // the one that awaited it: resume that, until the task waits or ends.
    while (task.wait == RoutineTask::Wait::Running && !task.root.done()) task.current.resume();
#endif
    task.running = false;
    g_runningTask = outer;
    if (task.root.done()) {
        if (auto e = task.root.promise().exception) {
            try {
                std::rethrow_exception(e);
            } catch (const ContentError&) {
                FinishTask(task);
                throw;
            } catch (const std::exception& ex) {
                Log::Error("routine of " + task.owner->name() + " failed: " + ex.what());
            }
        }
        FinishTask(task);
    } else if (task.stopRequested) {
        FinishTask(task);
    }
}

void World::FinishTask(RoutineTask& task) {
    if (!task.inUse) return;
    if (task.running) {
        task.stopRequested = true;  // it ends as soon as it suspends
        return;
    }
    task.inUse = false;
    --task.owner->routineCount_;
    // Destroying the outermost frame destroys the frames it is awaiting, innermost last.
    Routine::Handle root = std::exchange(task.root, {});
    task.current = {};
    if (root) root.destroy();
    tasksToCompact_ = true;
}

void World::StopRoutine(const Coroutine& routine) {
    if (routine.task && routine.task->inUse && routine.task->serial == routine.serial)
        FinishTask(*routine.task);
}

void World::StopRoutinesOf(Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->inUse && tasks_[i]->owner == &owner) FinishTask(*tasks_[i]);
}

void World::RunRoutines() {
    for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
        RoutineTask& t = *tasks_[i];
        if (!t.inUse || t.running) continue;
        bool ready = false;
        if (t.wait == RoutineTask::Wait::Frame)
            ready = clock_.frameCount >= t.wakeFrame;
        else if (t.wait == RoutineTask::Wait::Seconds)
            ready = clock_.frameCount >= t.wakeFrame && clock_.time + 1e-9 >= t.wakeTime;
        if (ready) Resume(t);
    }
    if (tasksToCompact_) {
        tasksToCompact_ = false;
        // In place, keeping the start order (std::stable_partition would allocate a buffer).
        size_t kept = 0;
        for (RoutineTask* t : tasks_) {
            if (t->inUse)
                tasks_[kept++] = t;
            else
                freeTasks_.push_back(t);
        }
        tasks_.resize(kept);
    }
}

}  // namespace eq
