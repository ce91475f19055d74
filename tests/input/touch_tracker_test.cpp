// Touch phases and per-frame movement, from events arriving between frames.
#include <gtest/gtest.h>

#include "engine/input/touch_tracker.hpp"

using namespace ka;

// Feeds begin, move and end events to a tracker and reads the list of touches after each
// next_frame(), which turns the events since the last call into one phase and one delta per touch.
// A touch goes from Began through Moved or Stationary to Ended, and leaves the list in the frame
// after that.
TEST(TouchTracker, PhasesAndDeltasAcrossFrames) {
    TouchTracker t;
    t.begin(0, {10, 10});
    t.move(0, {12, 10});  // moved before the first frame saw it: still a plain Began
    t.next_frame();
    ASSERT_EQ(t.touches().size(), 1u);
    EXPECT_EQ(t.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(t.touches()[0].position, vec2(12, 10));
    EXPECT_EQ(t.touches()[0].delta, vec2(0));

    t.move(0, {20, 5});
    t.move(0, {30, 0});  // two moves in one frame add up
    t.next_frame();
    EXPECT_EQ(t.touches()[0].phase, TouchPhase::Moved);
    // Measured from the last frame's position, (12, 10), to the newest one, (30, 0).
    EXPECT_EQ(t.touches()[0].delta, vec2(18, -10));

    t.next_frame();  // no event: it rests
    EXPECT_EQ(t.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(t.touches()[0].delta, vec2(0));

    t.move(0, {31, 0});
    t.end(0);
    t.next_frame();
    EXPECT_EQ(t.touches()[0].phase, TouchPhase::Ended);
    // The move from x 30 to 31 is not lost although the touch lifts in the same frame.
    EXPECT_EQ(t.touches()[0].delta, vec2(1, 0));
    t.next_frame();
    EXPECT_TRUE(t.touches().empty());
}

TEST(TouchTracker, ATapBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
    TouchTracker t;
    t.begin(3, {1, 1});
    t.end(3);
    t.next_frame();
    EXPECT_EQ(t.touches().at(0).phase, TouchPhase::Began);
    // The lift is held back one frame, so a reader that polls once per frame sees both Began and
    // Ended.
    t.next_frame();
    EXPECT_EQ(t.touches().at(0).phase, TouchPhase::Ended);
    t.next_frame();
    EXPECT_TRUE(t.touches().empty());
    EXPECT_FALSE(t.tracked(3));
}

TEST(TouchTracker, TouchesKeepTheOrderTheyWentDownInAndIdsFitTheirState) {
    TouchTracker t;
    EXPECT_TRUE(t.begin(0, {0, 0}));
    EXPECT_TRUE(t.begin(2, {0, 0}));
    // Ids 0 and 2 are down, so 1 is the lowest free one.
    EXPECT_EQ(t.free_id(), 1);
    EXPECT_FALSE(t.begin(2, {5, 5}));  // already down
    EXPECT_FALSE(t.begin(-1, {5, 5}));
    EXPECT_FALSE(t.move(9, {5, 5}));  // never went down
    t.next_frame();
    t.end(0);
    // A lifted id stays in the list until its Ended frame has passed, but accepts no more events.
    EXPECT_FALSE(t.move(0, {5, 5}));  // lifted already
    EXPECT_FALSE(t.end(0));
    t.next_frame();
    ASSERT_EQ(t.touches().size(), 2u);
    EXPECT_EQ(t.touches()[0].id, 0);
    EXPECT_EQ(t.touches()[1].id, 2);
    t.next_frame();
    ASSERT_EQ(t.touches().size(), 1u);
    EXPECT_EQ(t.touches()[0].id, 2);
}
