// Timed sequences: first step inside start, waits in frames and game time, owner deactivation ends them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/core/component.hpp"

using namespace ka;
using testing::ElementsAre;

namespace {
// Steps a world by hand, 0.1 s at a time, and reads the order of events from a component's log or
// from counters. Steps() is the shared script: a frame wait, then a 0.25 s wait, with an entry
// before, between and after them. As the step size is fixed, the number of steps tells when a wait
// has to end.
constexpr float kFrame = 0.1f;

struct Timeline : Component {
    std::vector<std::string> log;
    std::string type_name() const override { return "Timeline"; }
    void on_frame() override { log.push_back("frame"); }
    Sequence Steps() {
        log.push_back("step0");
        co_await next_frame();
        log.push_back("step1");
        co_await wait_seconds(0.25);
        log.push_back("step2");
    }
};

struct Fixture : testing::Test {
    // Must stay the first member: o and t are references made from it, and members initialise in
    // declaration order.
    World world;
    Object& o = world.create("o");
    Timeline& t = o.add<Timeline>();
    void SetUp() override {
        world.bring_to_life(o);
        // Gets the first frame over before the test body, so the cleared log holds only what the
        // test causes.
        world.step(kFrame);
        t.log.clear();
    }
};
}  // namespace

using SequenceTest = Fixture;

TEST_F(SequenceTest, FirstStepRunsInsideStartAndWaitsResumeAfterTheFrameHooks) {
    t.start(t.Steps());
    EXPECT_THAT(t.log, ElementsAre("step0"));
    world.step(kFrame);  // next frame: after on_frame
    EXPECT_THAT(t.log, ElementsAre("step0", "frame", "step1"));
    world.step(kFrame);  // 0.1 of 0.25 s
    world.step(kFrame);  // 0.2
    EXPECT_EQ(t.log.back(), "frame");
    world.step(kFrame);  // 0.3: due
    EXPECT_EQ(t.log.back(), "step2");
}

TEST_F(SequenceTest, TimeScaleZeroHoldsGameTimeWaitsButNotFrameWaits) {
    t.start(t.Steps());
    world.time().scale = 0;
    world.step(kFrame);
    EXPECT_EQ(t.log.back(), "step1");
    // Ten steps would be a full second at scale 1, far past the 0.25 s wait, yet none of it
    // counts.
    for (int i = 0; i < 10; ++i) world.step(kFrame);
    EXPECT_EQ(t.log.back(), "frame");
    world.time().scale = 1;
    for (int i = 0; i < 3; ++i) world.step(kFrame);
    EXPECT_EQ(t.log.back(), "step2");
}

TEST_F(SequenceTest, DeactivatingTheOwnerEndsItsSequencesForGood) {
    t.start(t.Steps());
    o.set_active(false);
    o.set_active(true);
    for (int i = 0; i < 5; ++i) world.step(kFrame);
    // The frame hooks come back with the owner, but "step1" never appears: the pending wait was
    // dropped, not paused.
    EXPECT_THAT(t.log, ElementsAre("step0", "frame", "frame", "frame", "frame", "frame"));
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    t.start(t.Steps());
    world.destroy(o);
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_EQ(world.scheduler().live_count(), 0u);
}

TEST_F(SequenceTest, WaitUntilAndInvokeAfter) {
    bool gate = false;
    int calls = 0;
    // A coroutine lambda reaches its captures through the closure object, so the closure needs a
    // name and must live as long as its sequence can resume.
    auto waiter = [&]() -> Sequence {
        co_await wait_until([&] { return gate; });
        ++calls;
    };
    t.start(waiter());
    // Adding 10 here and 1 in the waiter makes the total show which ran, and how often.
    t.invoke_after(0.15f, [&] { calls += 10; });
    world.step(kFrame);
    EXPECT_EQ(calls, 0);
    gate = true;
    world.step(kFrame);  // 0.2 s: both due
    EXPECT_EQ(calls, 11);
}

TEST_F(SequenceTest, GenerationCounterCancelsAnOlderRun) {
    // The game's own cancellation idiom: a later start moves the counter, the older run ends itself.
    int kill = 0;
    std::vector<int> finished;
    // k is a parameter, so each run keeps its own copy, while kill is shared by reference. The
    // first run wakes at 0.2 s with k 1, finds kill at 2 and leaves; the second wakes at 0.3 s and
    // records 2.
    auto run = [&](int k) -> Sequence {
        co_await wait_seconds(0.2);
        if (kill != k) co_return;
        finished.push_back(k);
    };
    t.start(run(++kill));
    world.step(kFrame);
    t.start(run(++kill));
    for (int i = 0; i < 4; ++i) world.step(kFrame);
    EXPECT_THAT(finished, ElementsAre(2));
}

TEST_F(SequenceTest, StopAllSequencesFromInsideASequence) {
    int after = 0;
    auto self_stop = [&]() -> Sequence {
        co_await next_frame();
        // Ends the sequence making the call as well as the Steps() run beside it; if the wait
        // below resumed, after would be 1.
        t.stop_all_sequences();
        co_await next_frame();
        ++after;
    };
    t.start(self_stop());
    t.start(t.Steps());
    for (int i = 0; i < 5; ++i) world.step(kFrame);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world.scheduler().live_count(), 0u);
}

TEST_F(SequenceTest, ASequenceStartedBeforeTheFirstFrameHookWaitsForTheNextFrame) {
    struct Starter : Component {
        // Borrows t's log, so entries from both objects fall into one ordered list.
        std::vector<std::string>& log;
        explicit Starter(std::vector<std::string>& l) : log(l) {}
        std::string type_name() const override { return "Starter"; }
        Sequence Run() {
            log.push_back("first");
            co_await next_frame();
            log.push_back("second");
        }
        void on_start() override { start(Run()); }
    };
    Object& s = world.create("starter");
    s.add<Starter>(t.log);
    world.bring_to_life(s);
    world.step(kFrame);  // on_start runs the first step; the wait is not over in the same frame
    EXPECT_THAT(t.log, ElementsAre("first", "frame"));
    world.step(kFrame);
    EXPECT_THAT(t.log, ElementsAre("first", "frame", "frame", "second"));
}
