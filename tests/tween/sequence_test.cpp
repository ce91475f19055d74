// Sequences: steps in order, time carried across steps, callbacks in order, kills and owners.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "fixture.hpp"

using namespace ka;
using testing::ElementsAre;

namespace {
using Sequences = test::TweenWorld;
}

// Each step lasts 0.25 s: the first move covers 0 to 0.25 s, the pause 0.25 to 0.5 and the second
// move 0.5 to 0.75. Frames of 0.1 s straddle the borders at 0.25 and 0.75, which is where carried
// time shows.
TEST_F(Sequences, StepsAndCallbacksRunInOrderWithTimeCarriedAcrossSteps) {
    std::vector<std::string> journal;
    // The returned callback keeps its own copy of s, since the parameter is gone by the time it
    // runs, and shares the one journal by reference.
    auto note = [&](std::string s) { return [&journal, s] { journal.push_back(s); }; };
    tweens.sequence(box)
        .append_callback(note("begin"))
        .append(tweens.move(box, {1, 0, 0}, 0.25f).ease(Ease::Linear).on_complete(note("first")))
        .append_interval(0.25f)
        .append_callback(note("after pause"))
        .append(tweens.move(box, {1, 0, 1}, 0.25f).ease(Ease::Linear).on_complete(note("second")))
        .on_complete(note("done"));
    EXPECT_TRUE(journal.empty());  // nothing runs before the frame's tween phase

    world.step(0.1f);
    EXPECT_THAT(journal, ElementsAre("begin"));
    EXPECT_NEAR(box.transform.position().x, 0.4f, 1e-5f);
    frames(2, 0.1f);  // 0.3 s: the first move ended at 0.25 and 0.05 s of the pause has gone
    EXPECT_THAT(journal, ElementsAre("begin", "first"));
    EXPECT_EQ(box.transform.position(), vec3(1, 0, 0));
    frames(2, 0.1f);  // 0.5 s: the pause ended just now, the second move starts from here
    EXPECT_THAT(journal, ElementsAre("begin", "first", "after pause"));
    world.step(0.1f);  // 0.6 s: 0.1 of the second move's 0.25
    // 0.1 / 0.25 = 0.4. Had the 0.05 s left over from the first move been dropped, the pause would
    // have run until the 0.6 s frame and z would still be 0.
    EXPECT_NEAR(box.transform.position().z, 0.4f, 1e-5f);
    frames(2, 0.1f);  // 0.8 s
    EXPECT_THAT(journal, ElementsAre("begin", "first", "after pause", "second", "done"));
    EXPECT_EQ(tweens.live_count(), 0u);
}

TEST_F(Sequences, AOneStepSequenceEndsWithItsTween) {
    // the camera's opening flight: one InQuad move, then the race opens
    std::vector<std::string> journal;
    tweens.sequence(box)
        .append(tweens.move(box, {0, 0, 10}, 2).ease(Ease::InQuad).on_complete([&] { journal.push_back("tween"); }))
        .on_complete([&] { journal.push_back("sequence"); });
    frames(10, 0.1f);
    EXPECT_NEAR(box.transform.position().z, 2.5f, 1e-4f);  // (1/2)² of the way
    frames(10, 0.1f);
    // The step's own callback runs before that of the sequence holding it.
    EXPECT_THAT(journal, ElementsAre("tween", "sequence"));
}

TEST_F(Sequences, AStepsCallbackMayAppendTheNextStep) {
    // the hexagon tile: dip by 0.3 over 0.2 s, then from wherever it is back up by 0.3
    box.transform.set_position({0, 1, 0});
    bool done = false;
    SequenceHandle dip = tweens.sequence(box);
    // The callback holds dip by reference because it appends to the very sequence that is running
    // it. The sequence has to look for a next step after that callback returns; checking earlier
    // would complete it at 0.2 s with only the dip played.
    dip.append(tweens.move_y(box, 0.7f, 0.2f).on_complete([&] {
           dip.append(tweens.move_y(box, box.transform.position().y + 0.3f, 0.2f));
       }))
        .on_complete([&] { done = true; });
    frames(2, 0.1f);
    EXPECT_NEAR(box.transform.position().y, 0.7f, 1e-6f);
    EXPECT_FALSE(done);
    frames(2, 0.1f);
    EXPECT_NEAR(box.transform.position().y, 1.f, 1e-6f);
    EXPECT_TRUE(done);
}

TEST_F(Sequences, KillingASequenceStopsItAndItsStepsWithoutCallbacks) {
    bool called = false;
    auto s = tweens.sequence(box)
                 .append(tweens.move(box, {1, 0, 0}, 1).ease(Ease::Linear))
                 .append_callback([&] { called = true; })
                 .on_complete([&] { called = true; });
    frames(2, 0.25f);
    s.kill();
    EXPECT_FALSE(s.active());
    // Another full second, enough to finish the move and reach both callbacks if the sequence were
    // still running.
    frames(10, 0.1f);
    EXPECT_NEAR(box.transform.position().x, 0.5f, 1e-5f);
    EXPECT_FALSE(called);
}

TEST_F(Sequences, ASequenceEndsQuietlyWithItsOwner) {
    Object& coin = world.create("coin");
    world.bring_to_life(coin);
    bool hidden = false;
    tweens.sequence(coin)
        .append(tweens.move(coin, {5, 5, 0}, 0.4f).ease(Ease::OutBack))
        .append(tweens.move(coin, {0, 20, 0}, 0.3f).ease(Ease::Linear))
        .on_complete([&] { hidden = true; });
    world.step(0.2f);
    world.destroy(coin);
    // The coin went 0.2 s into a 0.7 s sequence, so one more second would cover the missing 0.5 s
    // and set hidden.
    frames(10, 0.1f);
    EXPECT_FALSE(hidden);
    EXPECT_EQ(tweens.live_count(), 0u);
}

TEST_F(Sequences, AStepWhoseTargetIsGoneIsSkippedAndTheRestPlays) {
    Object& lamp = world.create("lamp");
    world.bring_to_life(lamp);
    std::vector<std::string> journal;
    // box owns the sequence and lamp is only the target of its first step, so losing the lamp
    // costs that step and its callback, not the sequence.
    tweens.sequence(box)
        .append(tweens.scale(lamp, vec3(2), 0.5f).on_complete([&] { journal.push_back("lamp"); }))
        .append(tweens.move(box, {1, 0, 0}, 0.5f).on_complete([&] { journal.push_back("box"); }))
        .on_complete([&] { journal.push_back("done"); });
    world.step(0.1f);
    world.destroy(lamp);
    // This brings the total to 0.7 s. The box's 0.5 s move fits because the lamp step gives up its
    // remaining 0.4 s; waiting that out would put the end at 1 s.
    frames(6, 0.1f);
    EXPECT_THAT(journal, ElementsAre("box", "done"));
}

TEST_F(Sequences, KillTargetEndsSequencesThatStillAnimateIt) {
    Object& lamp = world.create("lamp");
    world.bring_to_life(lamp);
    bool done = false;
    tweens.sequence(box)
        .append(tweens.move(box, {1, 0, 0}, 0.2f))
        .append(tweens.scale(lamp, vec3(2), 0.2f))
        .on_complete([&] { done = true; });
    // Only the second step animates lamp and it has not begun, yet the whole sequence goes, the
    // move of box included.
    tweens.kill_target(lamp);
    frames(5, 0.1f);
    EXPECT_FALSE(done);
}

TEST_F(Sequences, MisuseIsLoggedAndLeavesEverythingSafe) {
    LogCapture log;
    auto running = tweens.move(box, {1, 0, 0}, 1).ease(Ease::Linear);
    frames(2, 0.25f);
    // The refused append logs one error and leaves late empty, while running keeps its own
    // progress and reaches x = 1 on time.
    auto late = tweens.sequence(box).append(running);  // already started: stays on its own
    EXPECT_EQ(log.errors(), 1);
    frames(2, 0.25f);
    EXPECT_EQ(box.transform.position().x, 1);

    world.step(0.1f);  // the empty sequence ends in its first update
    EXPECT_FALSE(late.active());
    // Both appends are refused because the sequence has ended, each with its own error: 1 from
    // before plus 2 makes 3.
    late.append_interval(1).append(tweens.scale(box, vec3(2), 1));
    EXPECT_EQ(log.errors(), 3);
}
