// World — the running engine: scenes and their objects, the frame loop, timed routines and
// delayed calls, the frame clock, and the services a backend provides (store, calendar, random
// numbers, resources, input, device settings, URL opener).
//
// One World runs at a time and is reached with World::Current(); tests make their own. Whatever
// the game keeps "for the whole run" (pool maps, caches, singleton instances) lives in the
// World's statics (World::Statics<T>), so a new World starts from a clean slate.
//
// A frame (Step):
//   1. clock: the real frame time, scaled by the game-clock scale
//   2. Start of every component that has not started yet and is active and enabled
//   2b. the pointer is routed to the user interface (UiPointer): a press finds its button, a
//      release over it clicks, so every Update already knows whether the press is the UI's
//   3. Update of every started, active and enabled component
//   4. delayed calls (Invoke) that are due, then timed routines whose wait is over
//   5. LateUpdate
//   6. a scene load that was asked for completes (old scene torn down, new one built and awoken)
//   7. destroyed objects are freed
// Drawing follows, in the backend.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/AdsService.h"
#include "platform/AnalyticsService.h"
#include "platform/Calendar.h"
#include "platform/Contract.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Prefab.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/SaveTransfer.h"
#include "platform/Time.h"
#include "platform/UrlOpener.h"

namespace eq {

struct Scene {
    int buildIndex = -1;
    std::string name;
    bool isLoaded = false;
};

// What the build holds for one scene: its index, its name, the text resources worth reading on
// the loading thread, and the code that lays the scene out (what an editor would hold).
struct SceneDefinition {
    int buildIndex = 0;
    std::string name;
    std::vector<std::string> preloadTexts;
    std::function<void(World&)> build;
};

// The progress of a background scene load.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.9f; }

private:
    friend class World;
    bool done_ = false;
};

class AudioOutput;

// The services a backend hands the World.
struct PlatformServices {
    std::unique_ptr<KeyValueStore> store;  // the profile's store; an in-memory one when empty
    std::unique_ptr<UrlOpener> urlOpener;  // records addresses when empty
    Calendar calendar;
    std::uint64_t seed = 0;
    std::filesystem::path assetDir;               // the shipped content; EQ_ASSET_DIR when empty
    std::filesystem::path dataDir;                // where the profile and logs live
    std::string version;                          // EQ_VERSION when empty
    std::unique_ptr<AnalyticsService> analytics;  // keeps events in memory when empty
    std::unique_ptr<AdsService> ads;              // the game's own offline adverts when empty
    std::unique_ptr<SaveTransfer> transfer;       // clipboard and file; in memory when empty
    AudioOutput* audioOutput = nullptr;           // the backend's sound device, if it has one
    std::unique_ptr<Haptics> haptics;             // records patterns, vibrates nothing, when empty
    bool developer = false;  // started for testing on a device: the developer tools show
    // The game's own web page, which rating opens where the platform has no store to open (the
    // browser); empty where the store's address is the one to open.
    std::string gamePage;
};

struct RoutineTask;

class World {
public:
    explicit World(PlatformServices services = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The World now running; there must be one.
    static World& Current() {
        EQ_EXPECT(current_, "no World is running");
        return *current_;
    }
    static World* CurrentOrNull() { return current_; }

    // ---- Services ----
    KeyValueStore& store() { return *services_.store; }
    UrlOpener& urlOpener() { return *services_.urlOpener; }
    AnalyticsService& analytics() { return *services_.analytics; }
    AdsService& ads() { return *services_.ads; }
    SaveTransfer& transfer() { return *services_.transfer; }
    Haptics& haptics() { return *services_.haptics; }
    AudioOutput* audioOutput() const { return services_.audioOutput; }
    Calendar& calendar() { return services_.calendar; }
    RandomSource& random() { return random_; }
    Resources& resources() { return resources_; }
    InputState& input() { return input_; }
    DeviceSettings& device() { return device_; }
    FrameClock& clock() { return clock_; }
    const std::string& version() const { return services_.version; }
    const std::string& gamePage() const { return services_.gamePage; }
    bool developer() const { return services_.developer; }
    const std::filesystem::path& dataDir() const { return services_.dataDir; }

    // The World's own instance of T, made on first use and kept until the World ends: the
    // game's "static for the whole run" state.
    template <class T>
    T& Statics() {
        auto& slot = statics_[std::type_index(typeid(T))];
        if (!slot) slot = std::shared_ptr<void>(std::make_shared<T>());
        return *static_cast<T*>(slot.get());
    }

    // ---- Objects ----
    // A new object, active, at the top level of the scene being built or the active scene, or
    // under parent (keeping local values at zero).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A copy of a template: its factory builds the tree, then the tree is awoken as one.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    template <class T>
    T* Instantiate(const TemplateRef<T>& prefab, const Vector3& position,
                   const Quaternion& rotation, Transform* parent = nullptr) {
        if (!prefab) return nullptr;
        return Instantiate(*prefab.get(), position, rotation, parent).template GetComponent<T>();
    }
    // Destroys an object and its subtree at the end of the frame; from now on it takes no step
    // and a Ref to it reads as gone once the frame ends.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys at once: OnDestroy runs now and every Ref reads as gone now (the memory still
    // lasts to the end of the frame, so callers up the stack are safe).
    void DestroyImmediate(GameObject& object);
    // Takes a copy built ahead of need under parent, as if it were made there now: the copy
    // must not have woken (it was built under an inactive object). It takes new instance ids
    // in its own order, goes last in the creation order (so every walk in that order — the
    // steps, the screen fits, the searches — meets it where a copy made now would be) and is
    // awoken as one tree, like a fresh copy. A copy laid out in rects keeps its anchors: it is
    // placed where they put it in its new parent.
    void Adopt(GameObject& copy, Transform* parent);
    // Keeps a top-level object (and its subtree) alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    Scene& dontDestroyScene() { return dontDestroyScene_; }

    // First component of type T on a living object of a loaded scene, in creation order; only
    // on active objects unless asked.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_)
            if (!o->destroyed_ && (includeInactive || o->activeInHierarchy_))
                if (T* t = o->template GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (!o->destroyed_ && (includeInactive || o->activeInHierarchy_))
                o->template GetComponents<T>(out);
        return out;
    }
    // Calls visit(GameObject&) for every living object active in the hierarchy, in creation
    // order; allocates nothing (a renderer gathers what it draws this way every frame).
    template <class Visit>
    void ForEachActiveObject(Visit&& visit) const {
        for (const auto& o : objects_)
            if (!o->destroyed_ && o->activeInHierarchy_) visit(*o);
    }
    // First active object with that name.
    GameObject* Find(std::string_view name) const;
    // Number of living objects (tests, benchmarks).
    size_t objectCount() const;

    // While a BuildScope lives, new components wait to be awoken until the outermost scope ends,
    // so a tree (a scene, a template copy) is complete before any Awake runs.
    class BuildScope {
    public:
        explicit BuildScope(World& world)
            : world_(world),
              exceptions_(std::uncaught_exceptions()),
              start_(world.pendingAwake_.size()) {
            ++world_.buildDepth_;
        }
        // An Awake may throw a content error out of here; while unwinding nothing is awoken.
        ~BuildScope() noexcept(false) {
            world_.EndBuild(start_, std::uncaught_exceptions() > exceptions_);
        }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
        int exceptions_;
        size_t start_;  // this scope's components start here in the waiting list
    };

    // ---- Scenes ----
    void RegisterScene(SceneDefinition definition);
    // Replaces the active scene now (its Start steps run at the next frame).
    void LoadScene(int buildIndex);
    // Loads a scene in the background: its text resources are read on a loading thread, and the
    // scene switches at the end of the next frame.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Calls call at the end of the frame after this one (where a scene load completes), and at
    // the end of every later frame until it answers true: how work done aside (a worker thread,
    // or a service that answers later) lands on the same frame whatever its speed, so headless
    // runs stay the same frame for frame. The call must check that what it acts on still lives.
    void CompleteAtFrameEnd(std::function<bool()> call);
    const Scene& activeScene() const { return *activeScene_; }
    int sceneLoadCount() const { return sceneLoads_; }

    // ---- Frames ----
    // Runs one frame of realDeltaSeconds.
    void Step(float realDeltaSeconds);
    // The application went to the background or came back (a backend calls it: a minimised
    // window). On a change every active, enabled component hears OnApplicationPause; the frames
    // go on as the backend steps them.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    // ---- Routines and delayed calls (through Component) ----
    Coroutine StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const Coroutine& routine);
    void StopRoutinesOf(Component& owner);
    void AddInvoke(Component& owner, std::string_view method, float delay);
    void CancelInvokes(Component& owner, std::string_view method);  // empty: all
    bool IsInvoking(const Component& owner, std::string_view method) const;
    // The task whose routine is running now (for the wait types); nullptr outside routines.
    static RoutineTask* RunningTask();

    // ---- Hooks the object model calls ----
    void OnAttached(Component& component);
    void RefreshActivation(GameObject& object);
    void OnReparented(GameObject& object);
    void OnComponentEnabledChanged(Component& component);
    bool building() const { return buildDepth_ > 0; }

private:
    // Ends a build; the outermost wakes what it added (from start on), unless it is unwinding.
    void EndBuild(size_t start, bool unwinding);
    // Makes the template's root and lets the factory fill it (inside the caller's BuildScope).
    GameObject& BuildCopy(const Prefab& prefab, Transform* parent);
    void Wake(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void TearDown(GameObject& object);
    void TearDownComponent(Component& c);
    void SetSceneRecursive(GameObject& object, Scene* scene);
    void RunStarts();
    void RunInvokes();
    void RunRoutines();
    void Resume(RoutineTask& task);
    void FinishTask(RoutineTask& task);
    void CompleteSceneLoad();
    static bool Steppable(const Component& c);
    void FreeDestroyed();
    const SceneDefinition* FindScene(int buildIndex) const;

    bool applicationPaused_ = false;
    static World* current_;
    World* previous_ = nullptr;

    PlatformServices services_;
    RandomSource random_;
    Resources resources_;
    InputState input_;
    DeviceSettings device_;
    FrameClock clock_;

    std::vector<SceneDefinition> sceneDefs_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene dontDestroyScene_;
    Scene* activeScene_ = nullptr;
    std::vector<GameObject*> destroyScratch_;
    std::vector<Object*> adoptScratch_;
    int sceneLoads_ = 0;
    struct PendingLoad {
        int buildIndex = -1;
        std::uint64_t requestedFrame = 0;
        std::future<void> preload;
        std::shared_ptr<AsyncOperation> op;
    };
    std::unique_ptr<PendingLoad> pendingLoad_;
    struct FrameEndCall {
        std::uint64_t requestedFrame = 0;
        std::function<bool()> call;
    };
    std::vector<FrameEndCall> frameEndCalls_;
    void RunFrameEndCalls();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;    // creation order, for Update and LateUpdate
    std::vector<Component*> pendingStart_;  // awoken, Start not yet run
    std::vector<Component*> pendingAwake_;  // added while building
    int buildDepth_ = 0;
    bool anyDestroyed_ = false;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    static constexpr size_t kTearDownRoom = 512;  // the children of a deep screen's branches
    std::vector<Transform*> tearDownStack_;       // children of the objects being torn down

    static constexpr int kPreparedTasks = 160;
    std::vector<std::unique_ptr<RoutineTask>> taskStore_;
    std::vector<RoutineTask*> freeTasks_;
    std::vector<RoutineTask*> tasks_;  // running tasks, in start order
    std::uint64_t taskSerial_ = 0;
    bool tasksToCompact_ = false;

    struct InvokeEntry {
        Component* owner;
        std::string method;
        double fireTime;
        std::uint64_t fireFrame;
        bool live;
    };
    std::vector<InvokeEntry> invokes_;

    std::unordered_map<std::type_index, std::shared_ptr<void>> statics_;
};

// One running routine: the frame it started from, the innermost frame to resume, its wait.
struct RoutineTask {
    enum class Wait : std::uint8_t { Running, Frame, Seconds };
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;
    Wait wait = Wait::Running;
    double wakeTime = 0;
    std::uint64_t wakeFrame = 0;
    std::uint64_t serial = 0;
    bool inUse = false;
    bool running = false;
    bool stopRequested = false;
};

}  // namespace eq
