// Events: listeners tied to their owner's life, and listeners that change the list while it is
// being raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Event.h"
#include "platform/Engine.h"

namespace eq {
namespace {

struct Listener : Component {};

TEST(EventTest, AListenerOfADestroyedOwnerNeverRunsAgainAndIsDropped) {
    World world;
    Listener& kept = world.CreateObject("Kept").AddComponent<Listener>();
    Listener& gone = world.CreateObject("Gone").AddComponent<Listener>();
    EventOf<int> event;
    std::vector<std::string> heard;
    event.Add(kept, [&](int n) { heard.push_back("kept " + std::to_string(n)); });
    event.Add(gone, [&](int n) { heard.push_back("gone " + std::to_string(n)); });
    Event plain;
    plain.Add(gone, [&] { heard.push_back("payout"); });
    const Event::Handler snapshot = plain.Snapshot();  // taken while its owner lives

    event.Invoke(1);
    world.Destroy(gone.gameObject());
    world.Step(0.1f);  // torn down: its memory goes at the end of this frame
    event.Invoke(2);
    snapshot();
    EXPECT_EQ(heard, (std::vector<std::string>{"kept 1", "gone 1", "kept 2"}));
    EXPECT_EQ(event.size(), 1u);
    EXPECT_TRUE(plain.empty());
}

// What a listener does to the list while the event is being raised, and what the raise then
// calls: every listener added before it began, but for those removed before their turn.
TEST(EventTest, ListenersMayAddAndRemoveListenersWhileItIsRaised) {
    struct Case {
        const char* what;
        std::vector<std::string> first, second;  // heard in the raise and in the next one
    };
    const Case cases[] = {
        {"add", {"a", "b"}, {"a", "b", "new"}},
        {"remove the next", {"a"}, {"a"}},
        {"remove itself", {"a", "b"}, {"b"}},
        {"clear", {"a"}, {}},
        {"raise again", {"a", "a", "b", "b"}, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Event event;
        std::vector<std::string> heard;
        const std::string what = c.what;
        int b = 0, depth = 0;
        int a = 0;
        a = event.Add([&] {
            heard.push_back("a");
            if (depth++ > 0) return;
            if (what == "add") event.Add([&] { heard.push_back("new"); });
            if (what == "remove the next") event.Remove(b);
            if (what == "remove itself") event.Remove(a);
            if (what == "clear") event.Clear();
            if (what == "raise again") event.Invoke();
        });
        b = event.Add([&] { heard.push_back("b"); });
        event.Invoke();
        EXPECT_EQ(heard, c.first);
        heard.clear();
        event.Invoke();
        EXPECT_EQ(heard, c.second);
    }
}

}  // namespace
}  // namespace eq
