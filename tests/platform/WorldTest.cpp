// The object model and the frame loop: step order, activation, destruction and handles, scenes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "support/LogCapture.h"

namespace eq {
namespace {

// Borrowed pointer to the running fixture's trace. It is null whenever no WorldTest body is
// running, so Tracer has to check it before each write.
std::vector<std::string>* g_trace = nullptr;

// Writes every step it takes into the trace, tagged with its object's name.
class Tracer : public Component {
protected:
    void Note(const char* step) {
        if (g_trace) g_trace->push_back(gameObject().name() + "." + step);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Points the global trace at this fixture's own vector for the length of one test. TearDown runs
// before the members are destroyed, so any step a Tracer takes while world is torn down finds a
// null pointer and is dropped.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
    std::vector<std::string> trace;
    World world;
};

TEST_F(WorldTest, SceneAwakesEverythingBeforeAnyStartThenStepsInOrder) {
    world.RegisterScene({1, "Game", {}, [](World& w) {
                             w.CreateObject("A").AddComponent<Tracer>();
                             w.CreateObject("B").AddComponent<Tracer>();
                         }});
    // The load completes inside this call: waking is recorded without a Step. Start is held back
    // until the first frame.
    world.LoadScene(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    trace.clear();
    world.Step(1 / 60.f);
    // Each phase runs over both objects before the next begins, so B has started before A's first
    // Update, and A's LateUpdate can rely on B having updated.
    EXPECT_EQ(trace, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update",
                                               "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(WorldTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject& parent = world.CreateObject("P");
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("C");
    child.AddComponent<Tracer>();
    // A frame passes with the parent inactive to show that the child's own active flag is not
    // enough: activeSelf stays true while activeInHierarchy is false, and not even Awake runs.
    world.Step(0.1f);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    // Waking happens inside SetActive, before it returns. No Start shows up because no frame
    // follows.
    parent.SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(trace.back(), "C.OnDisable");
}

TEST_F(WorldTest, DestroyTakesEffectAtEndOfFrameAndHandlesKnow) {
    GameObject& go = world.CreateObject("X");
    Tracer& t = go.AddComponent<Tracer>();
    GameObject& child = go.CreateChild("Y");
    Ref<GameObject> ref(go), childRef(child);
    Ref<Tracer> tref(t);
    // This frame gets Start and the first updates out of the way, so after the clear the trace can
    // hold only what destruction causes.
    world.Step(0.1f);
    trace.clear();
    world.Destroy(go);
    EXPECT_TRUE(ref.alive()) << "still readable during the frame it was destroyed in";
    // Destroy only marked the object. This frame skips its Update and LateUpdate, then removes it
    // at the end together with its child, which is why the child's handle expires and the object
    // count reaches zero.
    world.Step(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"X.OnDisable", "X.OnDestroy"}))
        << "a destroyed object takes no further step";
    EXPECT_FALSE(ref.alive());
    EXPECT_FALSE(childRef.alive());
    EXPECT_FALSE(tref.alive());
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldTest, DestroyImmediateExpiresHandlesAtOnce) {
    GameObject& go = world.CreateObject("X");
    go.AddComponent<Tracer>();
    Ref<GameObject> ref(go);
    // Unlike Destroy, this runs OnDestroy and expires the handle before returning. The later Step
    // checks that a frame still runs normally after the removal.
    world.DestroyImmediate(go);
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(trace.back(), "X.OnDestroy");
    world.Step(0.1f);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldTest, TemplateCopyIsCompleteBeforeItsAwakeRuns) {
    struct Probe : Component {
        // Starts at -1 so that an Awake that never ran can be told from one that ran and saw no
        // children.
        int childrenAtAwake = -1;
        void Awake() override { childrenAtAwake = transform().childCount(); }
    };
    const Prefab& p = world.resources().RegisterTemplate("Item/Box", [](GameObject& root) {
        // The component goes on before the children on purpose: if Awake ran as soon as a
        // component was attached, it would count 0 instead of 2.
        root.AddComponent<Probe>();
        root.CreateChild("Lid");
        root.CreateChild("Base");
    });
    GameObject& copy = world.Instantiate(p, {1, 2, 3}, QuatIdentity());
    // The copy is named after the last part of the template path, so "Item/Box" gives "Box".
    EXPECT_EQ(copy.name(), "Box");
    EXPECT_EQ(copy.GetComponent<Probe>()->childrenAtAwake, 2);
    EXPECT_EQ(copy.transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(world.resources().LoadAllTemplates("Item/").size(), 1u);
    EXPECT_EQ(world.resources().LoadTemplate("Item/Nope"), nullptr);
}

TEST_F(WorldTest, CopyMadeInsideAnAwakeWakesAtOnceWithoutWakingTheRestOfTheScene) {
    // A pool filling itself while its scene wakes: its copies wake inside its Awake, and the
    // scene's later components still wake after it, in order.
    struct Maker : Component {
        const Prefab* proto = nullptr;
        void Awake() override {
            if (g_trace) g_trace->push_back("maker begin");
            world().Instantiate(*proto);
            if (g_trace) g_trace->push_back("maker end");
        }
    };
    const Prefab& copy = world.resources().RegisterTemplate(
        "Copy", [](GameObject& root) { root.AddComponent<Tracer>(); });
    world.RegisterScene({1, "Game", {}, [&](World& w) {
                             // proto is assigned after AddComponent returns, yet Awake
                             // dereferences it. This works because a scene's components wake only
                             // once its build function has finished.
                             w.CreateObject("Pool").AddComponent<Maker>().proto = &copy;
                             w.CreateObject("Late").AddComponent<Tracer>();
                         }});
    world.LoadScene(1);
    // Late already exists and is waiting to wake when the pool makes its copy. If Instantiate woke
    // everything pending, Late's entries would land between "maker begin" and "maker end".
    EXPECT_EQ(trace, (std::vector<std::string>{"maker begin", "Copy.Awake", "Copy.OnEnable",
                                               "maker end", "Late.Awake", "Late.OnEnable"}));
}

TEST_F(WorldTest, AsyncLoadSwitchesOnceAtEndOfNextFrameAndKeepsSurvivors) {
    world.RegisterScene({0, "Loading", {}, [](World& w) {
                             GameObject& keep = w.CreateObject("Keep");
                             keep.AddComponent<Tracer>();
                             w.DontDestroyOnLoad(keep);
                             w.CreateObject("Old").AddComponent<Tracer>();
                         }});
    world.RegisterScene({1, "Game", {"Data/ItemData"}, [](World& w) {
                             w.CreateObject("New").AddComponent<Tracer>();
                         }});
    world.LoadScene(0);
    world.Step(0.1f);
    // Asked for during a frame's Update: the switch comes at the end of the following frame.
    struct Loader : Component {
        std::shared_ptr<AsyncOperation> op;
        void Update() override {
            // The guard keeps it to one request: Loader sits on the surviving object, so its
            // Update runs again in the frame that performs the switch.
            if (!op) op = world().LoadSceneAsync(1);
        }
    };
    Loader& loader = world.Find("Keep")->AddComponent<Loader>();
    world.Step(0.1f);
    // A shared copy of the operation, so its state can be read on both sides of the switch.
    auto op = loader.op;
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.activeScene().buildIndex, 0);
    trace.clear();
    world.Step(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.activeScene().name, "Game");
    EXPECT_NE(world.Find("Keep"), nullptr);
    EXPECT_EQ(world.Find("Old"), nullptr);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Old.OnDestroy"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "New.Awake"), trace.end());
    // Two loads in total: the direct one of scene 0 and the asynchronous one of scene 1.
    EXPECT_EQ(world.sceneLoadCount(), 2);
}

TEST_F(WorldTest, ThrowingStepIsLoggedAndTheFrameGoesOn) {
    struct Bad : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    test::ScopedLogCapture log;
    // Created before Good so that its exception comes first in the Update order. Good.Update in
    // the trace then proves the rest of the phase still ran.
    world.CreateObject("Bad").AddComponent<Bad>();
    world.CreateObject("Good").AddComponent<Tracer>();
    world.Step(0.1f);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Good.Update"), trace.end());
}

// A copy built under an inactive holder and adopted later is, from then on, what a copy made
// at the adoption would be: woken once there, as one tree in the order it was made; newer than
// everything made in between; last in the creation order; placed by its anchors in its new
// parent's rect.
TEST_F(WorldTest, AnAdoptedCopyIsAsIfMadeWhereAndWhenItIsAdopted) {
    const Prefab& p = world.resources().RegisterTemplate("UI/Panel", [](GameObject& root) {
        root.AddComponent<Tracer>();
        GameObject& corner =
            RectTransform::CreateChildAt(root, "Corner", {1, 1}, {10, 10}, {-5, -5});
        corner.AddComponent<Tracer>();
        RectTransform::Of(root).Stretch();
    });
    GameObject& holder = world.CreateObject("Holder");
    holder.SetActive(false);
    GameObject& copy = world.Instantiate(p, &holder.transform());
    world.Step(0.1f);
    EXPECT_TRUE(trace.empty()) << "nothing under the holder wakes";

    GameObject& layer = world.CreateObject("Layer");
    RectTransform::Of(layer).sizeDelta = {200, 100};
    GameObject& between = world.CreateObject("Between");
    between.AddComponent<Tracer>();
    trace.clear();
    world.Adopt(copy, &layer.transform());
    EXPECT_EQ(trace, (std::vector<std::string>{"Panel.Awake", "Panel.OnEnable", "Corner.Awake",
                                               "Corner.OnEnable"}));
    EXPECT_GT(copy.GetInstanceID(), between.GetInstanceID());
    EXPECT_EQ(world.FindObjectsOfType<Tracer>().front(), between.GetComponent<Tracer>());
    const Transform* corner = copy.transform().Find("Corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->localPosition(), Vector3(95, 45, 0)) << "at the top right of 200 x 100";
    trace.clear();
    world.Step(0.1f);
    EXPECT_EQ(trace,
              (std::vector<std::string>{
                  "Between.Start", "Panel.Start", "Corner.Start", "Between.Update", "Panel.Update",
                  "Corner.Update", "Between.LateUpdate", "Panel.LateUpdate", "Corner.LateUpdate"}))
        << "stepped after what was made before it";
}

TEST_F(WorldTest, ClockScalesGameTimeButNotRealTime) {
    Time::SetTimeScale(0.5f);
    world.Step(0.2f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
    Time::SetTimeScale(0);
    world.Step(0.2f);
    // Game time gains 0.2 * 0.5 = 0.1 in the first frame and nothing in the second, while real
    // time gains 0.2 in both. A frame at scale zero still counts as a frame. These exact totals
    // need the clock to start from zero with this World.
    EXPECT_NEAR(Time::time(), 0.1, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.4, 1e-6);
    EXPECT_EQ(Time::frameCount(), 2u);
}

TEST_F(WorldTest, APauseOfTheApplicationIsHeardOncePerChangeByActiveComponents) {
    struct Listener : Component {
        std::vector<bool> heard;
        void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    };
    auto& awake = world.CreateObject("Awake").AddComponent<Listener>();
    GameObject& hidden = world.CreateObject("Hidden");
    auto& asleep = hidden.AddComponent<Listener>();
    hidden.SetActive(false);
    world.SetApplicationPaused(true);
    // The repeated call changes nothing, so the listener hears true once, not twice.
    world.SetApplicationPaused(true);
    EXPECT_TRUE(world.applicationPaused());
    world.SetApplicationPaused(false);
    EXPECT_EQ(awake.heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(asleep.heard.empty()) << "an inactive object hears nothing";
}

TEST_F(WorldTest, StaticsAreFreshForEachWorld) {
    struct Counter {
        int n = 0;
    };
    world.Statics<Counter>().n = 5;
    {
        World inner;
        // Constructing a World makes it the current one, and destroying it brings back the one
        // before. Nested worlds therefore have to end in reverse order, as this scope ensures.
        EXPECT_EQ(&World::Current(), &inner);
        EXPECT_EQ(inner.Statics<Counter>().n, 0);
    }
    EXPECT_EQ(&World::Current(), &world);
    EXPECT_EQ(world.Statics<Counter>().n, 5);
}

TEST(TransformTest, WorldValuesFollowTheParentChain) {
    World world;
    GameObject& parent = world.CreateObject("P");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = parent.CreateChild("C");
    child.transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns to (0,2,0) and
    // moves to (10,2,0).
    const Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);  // turned a quarter counter-clockwise, doubled
    // Re-parenting keeps the world position by default, the local values when asked.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().y, 2, 1e-5);
    // Keeping the world placement means the parent's scale of 2 moves into the child's own local
    // scale.
    EXPECT_NEAR(child.transform().localScale().x, 2, 1e-5);
    child.transform().SetParent(&parent.transform(), false);
    // While detached, the local position equalled the world one, (10,2,0), and it is carried over
    // as it is. Had the world position been kept, the local one would be back at (1,0,0), with y
    // at 0.
    EXPECT_NEAR(child.transform().localPosition().y, 2, 1e-5);
    EXPECT_EQ(parent.transform().Find("C"), &child.transform());
    EXPECT_EQ(parent.transform().Find("Nope"), nullptr);
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},   {30, 0, 0},   {0, 45, 0},
                             {0, 0, 330}, {10, 20, 30}, {350, 100, 5}};
    for (const Vector3& e : cases) {
        const Vector3 back = EulerFromQuat(QuatFromEuler(e));
        const Quaternion a = QuatFromEuler(e), b = QuatFromEuler(back);
        // The same rotation can have several angle triples, so rotations are compared instead of
        // angles. A quaternion and its negative also mean the same rotation, hence the absolute
        // value of the dot product.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
        EXPECT_GE(back.x, 0);
        EXPECT_LT(back.z, 360);
    }
    // z first, then x, then y.
    const Vector3 v = QuatFromEuler({90, 90, 0}) * Vector3(0, 0, 1);
    // Turning about x first takes (0,0,1) to (0,-1,0), which the turn about y leaves alone. In the
    // opposite order the vector would end at (1,0,0), with y at 0.
    EXPECT_NEAR(v.y, -1, 1e-5);
}

TEST(RandomTest, SeededSequenceRepeatsAndStaysInItsHalfOpenRange) {
    RandomSource a(42), b(42);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(100, 105);
        // Both sources are drawn exactly once per round. An extra draw from one would put the
        // sequences out of step.
        ASSERT_EQ(x, b.Range(100, 105));
        ASSERT_GE(x, 100);
        ASSERT_LT(x, 105);
        ++seen[x - 100];
    }
    // 1000 draws over five values average 200 each, so 150 leaves room for chance. With a fixed
    // seed the counts are the same on each run.
    for (int n : seen) EXPECT_GT(n, 150);
    // An empty range gives its lower bound, and a range of width one can only give its first
    // value, also below zero.
    EXPECT_EQ(a.Range(7, 7), 7);
    EXPECT_EQ(a.Range(-3, -2), -3);
}

TEST(CalendarTest, ParsesRealDaysOnly) {
    EXPECT_EQ(Calendar::Parse("2026-02-28")->day, 28);
    EXPECT_TRUE(Calendar::Parse("2024-02-29"));
    // In turn: a leap day in a common year, a month past twelve, a month without its leading zero,
    // missing dashes, day zero and empty text.
    for (const char* bad : {"2026-02-29", "2026-13-01", "2026-1-01", "20260101", "2026-01-00", ""})
        EXPECT_FALSE(Calendar::Parse(bad)) << bad;
    PlatformServices services;
    services.calendar = Calendar(LocalDate{2026, 12, 23});
    World world(std::move(services));
    // The current date comes from the calendar handed to the World, so a fixed one makes the day
    // predictable.
    EXPECT_EQ(DateTime::Now().day, 23);
}

TEST(UrlOpenerTest, OnlyPlainWebAndStoreAddressesAreAccepted) {
    EXPECT_TRUE(UrlOpener::IsAcceptable("market://details?id=com.example.game"));
    EXPECT_TRUE(UrlOpener::IsAcceptable("https://example.com/a?b=c;d"));
    // The scheme alone is not enough: a line break inside the address, a leading dash that a
    // program could read as an option, and a scheme with nothing after it are refused too.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x\n--help",
                            "-e https://x", "", "market://"})
        EXPECT_FALSE(UrlOpener::IsAcceptable(bad)) << bad;
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "a page starts no programs (the browser opens addresses itself)";
#endif
    // The address is one argument of the handler, never a shell line: a program that prints
    // its arguments one per line shows exactly one.
    const std::string out = ::testing::TempDir() + "/url-args.txt";
    const std::string script = ::testing::TempDir() + "/print-args.sh";
    {
        FILE* f = std::fopen(script.c_str(), "w");
        // The quoted "$@" keeps each argument whole, so an address split at its spaces would show
        // up as several lines in the output.
        std::fprintf(f, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%s'\n", out.c_str());
        std::fclose(f);
        // The opener starts the script as a program, which needs the execute permission.
        chmod(script.c_str(), 0755);
    }
    SystemUrlOpener opener(script);
    // The spaces, semicolon and $() would each be acted on by a shell. The output is read straight
    // afterwards, so this relies on the handler having finished when Open returns.
    ASSERT_TRUE(opener.Open("https://example.com/?q=$(touch /tmp/eq-pwned); echo hi"));
    FILE* f = std::fopen(out.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[256] = {};
    // Reading at most one byte less than the zero-filled buffer holds keeps the text terminated.
    std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buf), "https://example.com/?q=$(touch /tmp/eq-pwned); echo hi\n");
}

}  // namespace
}  // namespace eq
