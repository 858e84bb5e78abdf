// The inventory row on the real scene: the staggered show and hide, a hide that overtakes the
// show, the nearest empty slot by point and by touch, reuse of slots across levels, the stand
// after a skin change, and the layout tables with their content errors.
#include "platform/ContentError.h"
#include "scenes/SceneLayout.h"
#include "support/GameFixture.h"

namespace eq {
namespace {

// Runs the slot row of the game scene frame by frame and compares heights, depths, items and queue
// contents with worked-out values. Several tests start from Relayout, which clears the board
// through the level's reset event and fills a new row; they then call ShowAll or HideAll and step
// frames until AnyRunning finds no slot in motion. The same Slot objects pass between two lists:
// slots holds the row in use and slotPools those waiting for reuse, and a reset moves them from
// the first to the second. Motion is measured in game time, so a test reads the clock before it
// steps a frame.
class SlotTest : public test::GameFixture {
protected:
    // Clears the board and lays out n items, once the queued slots have sunk.
    void Relayout(int n) {
        level().OnResetEvent.Invoke();
        // The reset has just queued the old slots, and they may still be moving. Waiting for them
        // lets the new row start from slots at rest, so that heights and start times belong to the
        // new row alone.
        ASSERT_TRUE(Until([&] { return !AnyRunning(slots().slotPools); }, 3));
        slots().InitSlotAmount(n);
        std::vector<std::string> names;
        // Takes one name from each pool until n are found. With fewer than n pools the list ends
        // up shorter than the row, which the item counts in the layouts test would show.
        for (const auto& [name, pool] : Pool::itemPools())
            if (static_cast<int>(names.size()) < n) names.push_back(name);
        slots().InitializeItem(names);
    }
    // A template, so that the row and the queue can both be passed whatever their container types.
    // An empty list counts as at rest.
    template <class List>
    static bool AnyRunning(const List& list) {
        for (const Slot* s : list)
            if (s->running()) return true;
        return false;
    }
    // A negative index turns into a huge one in the cast, so at() throws for it just as it does
    // for an index past the end.
    float Y(int i) { return slots().slots.at(static_cast<size_t>(i))->tf->position().y; }

    // Runs frames until every slot stops, noting when each one first moved (game time after
    // the start).
    std::vector<double> StartTimes() {
        const auto& list = slots().slots;
        // The -1 marks a slot that has not moved yet. If it is still there at the end, it also
        // fails the callers' lower bound, since every expected delay is at least 0.
        std::vector<double> started(list.size(), -1);
        std::vector<float> from;
        for (const Slot* s : list) from.push_back(s->tf->position().y);
        const double t0 = Time::time();
        // The cap of 300 frames ends the loop even if a slot never stops; at 60 frames a second
        // that is 5 s, well past the longest delay of 0.8 s.
        for (int frame = 0; frame < 300 && AnyRunning(list); ++frame) {
            Frames(1);
            // Compares for exact inequality, so the smallest move counts. The time is read after
            // the frame, so a start is seen up to one frame late, which is why the callers allow
            // delay + frame.
            for (size_t i = 0; i < list.size(); ++i)
                if (started[i] < 0 && list[i]->tf->position().y != from[i])
                    started[i] = Time::time() - t0;
        }
        return started;
    }
};

TEST_F(SlotTest, TheRowRisesAndSinksOneSlotAfterAnother) {
    Relayout(5);
    const double frame = backend->frameTime();
    slots().ShowAll();
    // Must follow ShowAll with no frame in between, because StartTimes takes its zero time and its
    // starting heights at the moment of the call.
    auto started = StartTimes();
    for (int i = 0; i < 5; ++i) {
        const double delay = 0.2 * i;
        EXPECT_GE(started[static_cast<size_t>(i)], delay - 1e-6) << "slot " << i;
        EXPECT_LE(started[static_cast<size_t>(i)], delay + frame + 1e-6) << "slot " << i;
        EXPECT_NEAR(Y(i), SlotManager::Y_SLOT_SHOW, 0.01f) << i;
        const Slot& s = *slots().slots[static_cast<size_t>(i)];
        EXPECT_EQ(s.item->tf->position(), s.itemTF->position()) << "the item rides along";
    }

    slots().HideAll();
    started = StartTimes();
    for (int i = 0; i < 5; ++i) {
        // The hide runs in the opposite order: slot 4 goes first with no delay, slot 3 follows
        // after 0.2 s, and slot 0 comes last after 0.8 s.
        const double delay = 0.2 * (4 - i);
        EXPECT_GE(started[static_cast<size_t>(i)], delay - 1e-6) << "slot " << i;
        EXPECT_LE(started[static_cast<size_t>(i)], delay + frame + 1e-6) << "slot " << i;
        EXPECT_NEAR(Y(i), SlotManager::Y_SLOT_HIDE, 0.01f) << i;
    }
}

TEST_F(SlotTest, AHideDuringTheShowOnlyChangesTheTargets) {
    Relayout(5);
    const double t0 = Time::time();
    slots().ShowAll();
    Frames(6);  // 0.1 s: slot 0 is rising, the others still wait
    const float rising = Y(0);
    ASSERT_GT(rising, SlotManager::Y_SLOT_HIDE);
    for (int i = 1; i < 5; ++i) ASSERT_EQ(Y(i), SlotManager::Y_SLOT_HIDE) << i;

    slots().HideAll();
    Frames(1);
    EXPECT_LT(Y(0), rising) << "the rising slot turns back at once";

    // The waiting slots keep the delays the show gave them and end without moving; slot 4's
    // was 0.8 s.
    Slot& last = *slots().slots[4];
    // Stops at 0.78 because the last check is then followed by one frame of about 0.017 s, which
    // reaches at most 0.797. The wait of 0.8 s is not over at any check.
    while (Time::time() - t0 < 0.78) {
        EXPECT_TRUE(last.running());
        Frames(1);
    }
    ASSERT_TRUE(Until([&] { return !AnyRunning(slots().slots); }, 1));
    EXPECT_LE(Time::time() - t0, 0.8 + 2 * backend->frameTime());
    for (int i = 1; i < 5; ++i) EXPECT_EQ(Y(i), SlotManager::Y_SLOT_HIDE) << "slot " << i;
    EXPECT_NEAR(Y(0), SlotManager::Y_SLOT_HIDE, 0.01f);
}

TEST_F(SlotTest, TheNearestEmptySlotTheEarlierOnATie) {
    SlotManager& row = slots();
    ASSERT_EQ(row.Count(), 2);  // the first level: two slots at x -0.8 and 0.8
    const Vector3 a = row.slots[0]->tf->position(), b = row.slots[1]->tf->position();
    // Exactly between the two slots, so both are equally far away and only the order in the row
    // can decide.
    const Vector3 middle = (a + b) * 0.5f;
    EXPECT_EQ(row.GetSlotNearest(middle), nullptr) << "every slot is full";
    EXPECT_FALSE(row.IsSlotsEmpty());

    Item* first = SlotItem(0);
    Item* second = SlotItem(1);
    // Spawned under the same name as the first item, so the checks below also prove that
    // RemoveItem looks for the object itself and not for its name.
    Item* stranger = Pool::Spawn(first->gameObject().name(), {0, 0, 0}, QuatIdentity());
    row.RemoveItem(stranger);
    EXPECT_EQ(SlotItem(0), first) << "an item on no slot changes nothing";
    EXPECT_EQ(SlotItem(1), second);
    EXPECT_EQ(row.CountItem(), 2);

    row.RemoveItem(second);
    EXPECT_EQ(row.CountItem(), 1);
    EXPECT_EQ(row.GetSlotNearest(a), row.slots[1]) << "a full slot is skipped, however near";
    row.RemoveItem(first);
    EXPECT_TRUE(row.IsSlotsEmpty());
    EXPECT_EQ(row.GetSlotNearest(middle), row.slots[0]) << "a tie goes to the earlier slot";
    // With the slots at -0.8 and 0.8, a point at 0.01 is 0.81 from the first and 0.79 from the
    // second, so this small shift is enough to end the tie.
    EXPECT_EQ(row.GetSlotNearest(middle + Vector3(0.01f, 0, 0)), row.slots[1]);
}

TEST_F(SlotTest, TheTouchPicksTheSlotUnderItOrElseTheOneNearestTheOrigin) {
    Relayout(3);  // x -1.6, 0, 1.6 in the first line
    GameManager::Instance()->ChangeState(GameState::GamePlay);
    slots().ShowAll();
    // The screen point below is computed from the slot's position, so the row has to stand still
    // first or the touch would miss it.
    ASSERT_TRUE(Until([&] { return !AnyRunning(slots().slots); }, 3));
    slots().RemoveItem(SlotItem(0));
    slots().RemoveItem(SlotItem(1));
    Slot* left = slots().slots[0];
    Slot* middle = slots().slots[1];

    const Vector2 onLeft = ScreenOf(left->tf->position() + Vector3(0, -0.15f, 0));
    backend->Move(onLeft);
    Frames(1);
    EXPECT_EQ(slots().GetSlotEmptyNearest(), left) << "the slot under the touch";

    // A corner of the screen, five pixels from both edges, where no slot lies. Slots 0 and 1 are
    // empty, and slot 1 at x 0 is the nearer one to the origin.
    backend->Move({5, static_cast<float>(world->device().screenHeight) - 5});
    Frames(1);
    EXPECT_EQ(slots().GetSlotEmptyNearest(), middle) << "a miss falls back to the origin";

    // Outside play the touch is not asked at all.
    GameManager::Instance()->ChangeState(GameState::MainMenu);
    // The same touch that gave the left slot during play, so the different answer can come only
    // from the changed state.
    backend->Move(onLeft);
    Frames(1);
    EXPECT_EQ(slots().GetSlotEmptyNearest(), middle);
}

TEST_F(SlotTest, AResetQueuesTheSlotsForTheNextLevel) {
    // A copy, because the reset empties the row and the order of the old slots is needed
    // afterwards.
    const std::vector<Slot*> before = slots().slots;
    ASSERT_EQ(before.size(), 2u);
    level().OnResetEvent.Invoke();
    EXPECT_EQ(slots().Count(), 0);
    EXPECT_EQ(slots().CountItem(), 0);
    EXPECT_TRUE(slots().IsSlotsEmpty());
    EXPECT_EQ(std::vector<Slot*>(slots().slotPools.begin(), slots().slotPools.end()), before);

    const size_t objects = world->objectCount();
    slots().InitSlotAmount(3);
    ASSERT_EQ(slots().Count(), 3);
    EXPECT_EQ(slots().slots[0], before[0]) << "queued slots first, in their order";
    EXPECT_EQ(slots().slots[1], before[1]);
    EXPECT_TRUE(slots().slotPools.empty());
    EXPECT_GT(world->objectCount(), objects) << "only the third slot is new";
    for (int i = 0; i < 3; ++i) {
        const Vector3 p = slots().slots[static_cast<size_t>(i)]->tf->position();
        // Centred on x 0: the three slots stand at minus one spacing, 0 and plus one spacing.
        EXPECT_FLOAT_EQ(p.x, (i - 1) * layout::kSlotSpacing) << i;
        EXPECT_FLOAT_EQ(p.y, SlotManager::Y_SLOT_HIDE) << i;
        EXPECT_FLOAT_EQ(p.z, layout::kLineDepths.x) << i;
        EXPECT_EQ(slots().slots[static_cast<size_t>(i)]->tf->parent(), &slots().transform());
    }
}

TEST_F(SlotTest, ASlotLeftInTheQueueLetsGoOfItsOldItem) {
    // A skip clears the board while the row is still sinking; the next level has fewer items
    // and hands one of the old item objects out again.
    Relayout(3);
    slots().ShowAll();
    ASSERT_TRUE(Until([&] { return !AnyRunning(slots().slots); }, 3));
    std::vector<Item*> old;
    for (int i = 0; i < 3; ++i) old.push_back(SlotItem(i));
    slots().HideAll();
    // Six frames are 0.1 s. Slot 2 sinks first, so it is in motion when the reset comes, while
    // slots 0 and 1 are still in their delays.
    Frames(6);
    level().OnResetEvent.Invoke();
    slots().InitSlotAmount(2);
    // The names are given so that the item of old slot 2 goes to slot 0. Slot 2 itself stays
    // queued and sinking, and would drag the item down with it if it still held it.
    slots().InitializeItem({old[2]->gameObject().name(), old[0]->gameObject().name()});
    ASSERT_EQ(SlotItem(0), old[2]) << "the pool hands the same object out again";
    ASSERT_EQ(slots().slotPools.size(), 1u);
    ASSERT_TRUE(slots().slotPools.front()->running()) << "the queued slot is still sinking";

    // Every frame while the slots move, each item stands on its own slot.
    slots().ShowAll();
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        for (int i = 0; i < 2; ++i) {
            const Slot& s = *slots().slots[static_cast<size_t>(i)];
            ASSERT_LT(glm::length(s.item->tf->position() - s.itemTF->position()), 1e-4f)
                << "the item of slot " << i << " left it in frame " << frame;
        }
    }
}

TEST_F(SlotTest, QueuedAndUsedSlotsTakeTheNewStand) {
    Data& data = *slots().data;
    ASSERT_GE(data.rootDatas.size(), 2u);
    const Prefab* now = slots().RootData();
    ASSERT_EQ(now, data.GetCurrentRoot()->rootGO) << "the equipped stand to begin with";
    // Picks an entry that differs from the stand in use: the second if the first is in use,
    // otherwise the first.
    const RootData* other = &data.rootDatas[now == data.rootDatas[0].rootGO ? 1 : 0];

    // Ref can still be asked whether its object is alive after the object has gone, which a plain
    // pointer could not answer.
    std::vector<Ref<GameObject>> oldModels;
    for (Slot* s : slots().slots) oldModels.emplace_back(s->modelGO);
    level().OnResetEvent.Invoke();  // both slots queued
    slots().ChangeRoot(other);
    EXPECT_EQ(slots().RootData(), other->rootGO);
    Frames(1);
    for (const auto& m : oldModels) EXPECT_FALSE(m.alive()) << "the old stands are gone";

    slots().InitSlotAmount(4);
    const auto models = [&] {
        for (const Slot* s : slots().slots) {
            ASSERT_NE(s->modelGO, nullptr);
            EXPECT_EQ(s->modelGO->name(), slots().RootData()->name());
            EXPECT_EQ(s->modelGO->transform().parent(), s->tf);
            int stands = 0;
            for (int c = 0; c < s->tf->childCount(); ++c)
                if (s->tf->GetChild(c)->gameObject().name() == s->modelGO->name()) ++stands;
            EXPECT_EQ(stands, 1) << "one stand a slot";
        }
    };
    models();  // the two reused and the two new ones

    slots().ChangeRoot(&data.rootDatas[0]);
    Frames(1);
    models();  // the slots in use change too
}

TEST_F(SlotTest, TheScenesLayoutsGiveOneSlotAnItem) {
    const SlotManager& row = slots();
    for (int n = 2; n <= 12; ++n) {
        SCOPED_TRACE(n);
        // The entry for n slots is at n - 1 and holds the number of slots in each of the three
        // lines; {3, 0, 0} at place 2 puts three slots in the first line.
        const glm::ivec3 lines = row.points.at(static_cast<size_t>(n - 1));
        for (int l = 0; l < 3; ++l) EXPECT_TRUE(lines[l] == 0 || lines[l] >= 2) << "line " << l;
        Relayout(n);
        ASSERT_EQ(row.Count(), n);
        EXPECT_EQ(row.CountItem(), n);
        // Line by line, left to right within a line.
        size_t k = 0;
        for (int l = 0; l < 3; ++l)
            for (int i = 0; i < lines[l]; ++i, ++k) {
                const Vector3 p = row.slots[k]->tf->position();
                EXPECT_FLOAT_EQ(p.z, row.index[l]) << "slot " << k;
                if (i > 0) {
                    EXPECT_GT(p.x, row.slots[k - 1]->tf->position().x) << "slot " << k;
                }
            }
    }
}

TEST_F(SlotTest, LayoutsTheTablesDoNotCoverAreContentErrors) {
    level().OnResetEvent.Invoke();
    // With the entry at amount - 1, these ask for places -1, 12 and -2, while the layouts test
    // above reads up to place 11.
    for (int amount : {0, 13, -1}) {
        EXPECT_THROW(slots().InitSlotAmount(amount), ContentError) << amount;
        EXPECT_EQ(slots().Count(), 0) << amount;
    }
    struct Case {
        const char* what;
        glm::ivec3 lines;
    };
    for (const Case c : {Case{"a line of one", {1, 2, 0}}, Case{"a line of one later", {2, 1, 0}},
                         Case{"a line longer than any table", {layout::kLongestLine + 1, 0, 0}}}) {
        slots().points[2] = c.lines;
        EXPECT_THROW(slots().InitSlotAmount(3), ContentError) << c.what;
        // Clears whatever the failed call had already set up, so that each case starts from an
        // empty row.
        level().OnResetEvent.Invoke();
    }
    slots().points[2] = {3, 0, 0};
    // The line table for a line of 3 is at place 1, its length less two, as lines start at two
    // slots. The row entry was made valid just above, so the error comes from this table.
    slots().slotPoints[1].slots.pop_back();  // the line of 3 now knows only two places
    EXPECT_THROW(slots().InitSlotAmount(3), ContentError) << "a short line table";

    level().OnResetEvent.Invoke();
    slots().InitSlotAmount(2);
    EXPECT_THROW(slots().InitializeItem({"Apple", "Apple", "Apple"}), ContentError)
        << "more items than slots";
}

}  // namespace
}  // namespace eq
