// The texts of the online-gift and free-spin clocks.
#include "game/menu/menu_clocks.hpp"

#include <gtest/gtest.h>

using namespace knockabout::menu_clocks;

TEST(MenuClocks, GiftClockShowsMinutesAndSeconds) {
    EXPECT_EQ(gift_clock(65.5f), "01:05");
    EXPECT_EQ(gift_clock(900), "15:00");
    EXPECT_EQ(gift_clock(59.99f), "00:59");
    EXPECT_EQ(gift_clock(6000), "100:00");  // minutes are not cut at two digits
}

TEST(MenuClocks, SpinClockShowsHoursMinutesAndSeconds) {
    EXPECT_EQ(spin_clock(1799), "00:29:59");
    EXPECT_EQ(spin_clock(3700), "01:01:40");  // after the clock was set back the countdown may pass an hour
    EXPECT_EQ(spin_clock(1800), "00:30:00");
}

TEST(MenuClocks, ACountdownThatStepsJustBelowZeroReadsZero) {
    EXPECT_EQ(gift_clock(-0.004f), "00:00");
    EXPECT_EQ(spin_clock(-0.004f), "00:00:00");
}
