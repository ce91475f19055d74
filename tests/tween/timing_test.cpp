// When tweens run: the frame they are made, on game time, with delays, and until their target goes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "fixture.hpp"

using namespace ka;
using testing::ElementsAre;

namespace {
using Timing = test::TweenWorld;

// Starts a one-second move in its first on_frame, as a script's every-frame step would.
struct MovesOnFirstFrame : Component {
    std::string type_name() const override { return "MovesOnFirstFrame"; }
    void on_frame() override {
        if (started_move) return;
        started_move = true;
        world().require<TweenSystem>().move(object(), {10, 0, 0}, 1).ease(Ease::Linear);
    }
    bool started_move = false;
};
}  // namespace

TEST_F(Timing, ATweenMadeInOnFrameTakesItsFirstStepInThatSameFrame) {
    box.add<MovesOnFirstFrame>();
    world.step(0.1f);  // made in on_frame, moved 0.1 s worth in this frame's tween phase
    EXPECT_NEAR(box.transform.position().x, 1, 1e-5f);
    frames(9, 0.1f);
    EXPECT_EQ(box.transform.position().x, 10);
}

TEST_F(Timing, CompletesOnTheExactEndValueAndCallsBackOnce) {
    int completions = 0;
    tweens.move(box, {0, 0, 1}, 1).on_complete([&] { ++completions; });
    frames(49, 0.02f);  // 0.98 s
    EXPECT_EQ(completions, 0);
    world.step(0.02f);  // 1 s, even though fifty 0.02 f do not quite add up to 1
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box.transform.position(), vec3(0, 0, 1));
    frames(10, 0.02f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.live_count(), 0u);
}

TEST_F(Timing, TimeScaleZeroFreezesEveryTween) {
    int completions = 0;
    tweens.move(box, {10, 0, 0}, 1).ease(Ease::Linear).on_complete([&] { ++completions; });
    frames(2, 0.25f);
    world.time().scale = 0;
    frames(20, 0.1f);  // two seconds of wall time, none of game time
    EXPECT_NEAR(box.transform.position().x, 5, 1e-5f);
    EXPECT_EQ(completions, 0);
    world.time().scale = 1;
    frames(2, 0.25f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Timing, DelayWaitsThenReadsTheStartValue) {
    tweens.move(box, {10, 0, 0}, 1).ease(Ease::Linear).delay(0.5f);
    world.step(0.25f);
    box.transform.set_position({4, 0, 0});  // moved by something else during the delay
    world.step(0.25f);                      // the delay is over; the tween starts from 4
    EXPECT_NEAR(box.transform.position().x, 4, 1e-5f);
    frames(2, 0.25f);
    EXPECT_NEAR(box.transform.position().x, 7, 1e-5f);
}

TEST_F(Timing, ATweenMadeByACompletionCallbackStartsNextFrameSoAChainKeepsTime) {
    // the bumper pulse: up for 0.2 s, then back for 0.2 s
    std::vector<std::string> journal;
    tweens.scale(box, vec3(2), 0.2f).ease(Ease::OutBack).on_complete([&] {
        journal.push_back("peak");
        tweens.scale(box, vec3(1), 0.2f).ease(Ease::OutBack).on_complete([&] { journal.push_back("rest"); });
    });
    frames(2, 0.1f);  // 0.2 s: at the peak; the way back has not moved yet
    EXPECT_THAT(journal, ElementsAre("peak"));
    EXPECT_EQ(box.transform.local_scale(), vec3(2));
    frames(1, 0.1f);
    EXPECT_THAT(journal, ElementsAre("peak"));
    frames(1, 0.1f);  // 0.4 s
    EXPECT_THAT(journal, ElementsAre("peak", "rest"));
    EXPECT_EQ(box.transform.local_scale(), vec3(1));
}

TEST_F(Timing, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    auto& counter = box.add<Text>();
    bool called = false;
    auto move = tweens.move(box, {10, 0, 0}, 1).on_complete([&] { called = true; });
    tweens.text(counter, "999", 1).on_complete([&] { called = true; });
    frames(2, 0.25f);
    world.destroy(box);
    EXPECT_FALSE(move.active());
    frames(10, 0.1f);
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens.live_count(), 0u);
    move.ease(Ease::Linear).kill();  // a stale handle does nothing
}

TEST_F(Timing, KillByHandleAndByTarget) {
    Object& other = world.create("other");
    world.bring_to_life(other);
    bool called = false;
    auto a = tweens.move(box, {10, 0, 0}, 1).ease(Ease::Linear).on_complete([&] { called = true; });
    tweens.scale(box, vec3(2), 1).on_complete([&] { called = true; });
    auto c = tweens.move(other, {10, 0, 0}, 1).ease(Ease::Linear);
    frames(2, 0.25f);
    a.kill();
    EXPECT_FALSE(a.active());
    world.step(0.25f);
    EXPECT_NEAR(box.transform.position().x, 5, 1e-5f);  // stays where the kill left it
    tweens.kill_target(box);
    frames(5, 0.1f);
    EXPECT_FALSE(called);
    EXPECT_EQ(other.transform.position().x, 10);  // another object's tween is untouched
    EXPECT_FALSE(c.active());
}

TEST_F(Timing, ANegativeDurationIsLoggedAndPlayedAsAnInstantTween) {
    LogCapture log;
    bool called = false;
    tweens.move(box, {3, 0, 0}, -1).on_complete([&] { called = true; });
    EXPECT_EQ(log.errors(), 1);
    world.step(0.1f);
    EXPECT_TRUE(called);
    EXPECT_EQ(box.transform.position().x, 3);
}
