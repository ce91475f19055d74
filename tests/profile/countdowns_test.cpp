// The online-gift and free-spin countdowns: ticking, saving, stamping and the start-up restore.
#include "game/profile/countdowns.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "support/game_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {
// Checks the two countdowns at two levels. The plain tests keep the running seconds in local
// floats, pass them to load and tick, and read the ready flags back from a Profile over a memory
// store. The fixture tests write a saved state first, then launch the game at a chosen clock time
// and read what start-up made of it. Where a stamp is written it has to come before the launch,
// because the time closed is the difference between the two clocks.
struct Copies {
    float timeToDisplay = 0, timeToSpin = 0;
};
}  // namespace

TEST(Countdowns, ANewProfileGivesTheGiftAfter900SecondsOfPlayAndASpinAtOnce) {
    ka::MemoryStore store;
    Profile p(store);
    // With this flag up, load hands back 0 seconds for the spin, and ticking leaves the flag at 1.
    p.set(keys::FreeTimeSpinCountDown, 1);  // as the first start seeds it
    Copies c;
    countdowns::load(p, c.timeToDisplay, c.timeToSpin);
    EXPECT_FLOAT_EQ(c.timeToDisplay, 900);
    EXPECT_FLOAT_EQ(c.timeToSpin, 0);
    int frames = 0;
    // The flag ends the loop; the cap of 100000, well above the expected 54000 or so, stops the
    // test from hanging if the flag is not raised.
    while (p.get(keys::GiftOnLine) == 0 && frames < 100000) {
        countdowns::tick(p, c.timeToDisplay, c.timeToSpin, kFrame);
        ++frames;
    }
    // 900 s at 60 frames a second (the float copy drifts by a fraction of a second over 54000 steps)
    EXPECT_NEAR(frames, 54001, 30);
    EXPECT_LE(c.timeToDisplay, 0);
    // A tick subtracts only while the copy is above zero, so the overshoot is less than one
    // frame's step.
    EXPECT_GT(c.timeToDisplay, -kFrame);  // not clamped: the last step leaves it just below zero
    EXPECT_EQ(p.get(keys::FreeTimeSpinCountDown), 1);
}

TEST(Countdowns, AFrameOfNoGameTimeMovesNeither) {
    ka::MemoryStore store;
    Profile p(store);
    Copies c{100, 50};
    for (int i = 0; i < 3600; ++i) countdowns::tick(p, c.timeToDisplay, c.timeToSpin, 0);  // a minute paused
    EXPECT_FLOAT_EQ(c.timeToDisplay, 100);
    EXPECT_FLOAT_EQ(c.timeToSpin, 50);
}

TEST(Countdowns, TheReadyFlagIsWrittenEveryFrameWhileAtOrBelowZero) {
    ka::MemoryStore store;
    Profile p(store);
    Copies c{-0.01f, 0};
    countdowns::tick(p, c.timeToDisplay, c.timeToSpin, kFrame);
    EXPECT_EQ(p.get(keys::GiftOnLine), 1);
    // Tick looks at the copy and not at the flag, so clearing the flag alone brings the gift back
    // a frame later. A claim has to reset the copy too.
    p.set(keys::GiftOnLine, 0);  // claimed, but the copy was not reset
    countdowns::tick(p, c.timeToDisplay, c.timeToSpin, kFrame);
    EXPECT_EQ(p.get(keys::GiftOnLine), 1);
    // A spent copy is left where it is: had both ticks subtracted a frame, it would be near
    // -0.043.
    EXPECT_FLOAT_EQ(c.timeToDisplay, -0.01f);
}

TEST(Countdowns, SaveAndStampWriteTheCopiesAndTheClock) {
    ka::MemoryStore store;
    Profile p(store);
    // Six different values, so two clock fields written to each other's keys would show.
    ka::SetClock clock({2026, 3, 4, 5, 6, 7});
    countdowns::save(p, 321.5f, 42.25f);
    countdowns::stamp(p, clock);
    EXPECT_FLOAT_EQ(p.get(keys::TimeGiftOnLine), 321.5f);
    EXPECT_FLOAT_EQ(p.get(keys::TimeSpinOnLine), 42.25f);
    EXPECT_EQ(p.get(keys::_YEAR), 2026);
    EXPECT_EQ(p.get(keys::_MONTH), 3);
    EXPECT_EQ(p.get(keys::_DAY), 4);
    EXPECT_EQ(p.get(keys::_HOUR), 5);
    EXPECT_EQ(p.get(keys::_MINUTE), 6);
    EXPECT_EQ(p.get(keys::_SECOUND), 7);
}

namespace {
struct Restore {
    const char* name;
    // Seconds from the stamp to the launch; negative when the clock was set back.
    double closed_seconds;
    float want_left;
    int want_flag;
};
class SpinRestore : public GameFixture, public testing::WithParamInterface<Restore> {};
}  // namespace

// Start-up takes the closed time off the saved countdown: 1800 - 600 leaves 1200 with the flag
// down, while 1800 - 3600 falls below zero, is stored as 0 and raises the flag.
TEST_P(SpinRestore, TimeTheGameWasClosedCountsTowardTheFreeSpin) {
    const Restore& r = GetParam();
    // The free spin was used at noon: a fresh 1800 s countdown, saved with its stamp.
    profile.set(keys::ISGAMESTART, 1);
    profile.set(keys::FreeTimeSpinCountDown, 0);
    profile.set(keys::TimeSpinOnLine, 1800);
    countdowns::stamp(profile, ka::SetClock(kNoon));
    launch(kNoon.plus_seconds(r.closed_seconds));
    // One frame is enough for the restore and still stays in the start-up scene, before the menu
    // opens.
    frames(1);
    EXPECT_NEAR(profile.get(keys::TimeSpinOnLine), r.want_left, 0.01);
    EXPECT_EQ(profile.get(keys::FreeTimeSpinCountDown), r.want_flag);
}

// Exactly zero left counts as ready. A negative closed time adds instead: 1800 + 86400 = 88200.
INSTANTIATE_TEST_SUITE_P(Cases, SpinRestore,
                         testing::Values(Restore{"TenMinutes", 600, 1200, 0}, Restore{"AnHour", 3600, 0, 1},
                                         Restore{"ExactlyUsedUp", 1800, 0, 1},
                                         // a clock set back grows the countdown, without a limit
                                         Restore{"ClockSetBackADay", -86400, 88200, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, ASpinAlreadyWaitingIsLeftAlone) {
    profile.set(keys::ISGAMESTART, 1);
    profile.set(keys::FreeTimeSpinCountDown, 1);
    profile.set(keys::TimeSpinOnLine, 77);
    // Three days would use up 77 seconds many times over, so an unchanged value shows that a
    // raised flag skips the subtraction.
    launch(kNoon.plus_days(3));
    frames(1);
    EXPECT_FLOAT_EQ(profile.get(keys::TimeSpinOnLine), 77);
}

TEST_F(GameFixture, ADamagedStampKeepsTheCountdownAndSaysWhy) {
    profile.set(keys::ISGAMESTART, 1);
    profile.set(keys::FreeTimeSpinCountDown, 0);
    profile.set(keys::TimeSpinOnLine, 500);
    // Without a valid stamp there is no closed time to subtract, so the 500 seconds stay and the
    // flag stays down.
    profile.set(keys::_MONTH, 13);  // no such month
    // The capture must exist before the launch, which is when the message is logged.
    ka::LogCapture log;
    launch();
    frames(1);
    EXPECT_FLOAT_EQ(profile.get(keys::TimeSpinOnLine), 500);
    EXPECT_EQ(profile.get(keys::FreeTimeSpinCountDown), 0);
    EXPECT_TRUE(log.contains("clock stamp"));
}

TEST_F(GameFixture, TheGiftCountdownNeverAdvancesWhileTheGameIsClosed) {
    profile.set(keys::ISGAMESTART, 1);
    profile.set(keys::FreeTimeSpinCountDown, 1);
    profile.set(keys::TimeGiftOnLine, 300);
    // The stamp is valid and two days old, so a restore that also covered the gift would wipe out
    // its 300 seconds.
    countdowns::stamp(profile, ka::SetClock(kNoon));
    launch(kNoon.plus_days(2));
    frames(2);
    EXPECT_FLOAT_EQ(profile.get(keys::TimeGiftOnLine), 300);
    EXPECT_EQ(profile.get(keys::GiftOnLine), 0);
}
