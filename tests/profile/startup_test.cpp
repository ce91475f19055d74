// The start-up scene: first-start seeding, the calendar-day roll, the services and the loading bar.
#include <gmock/gmock.h>

#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "support/game_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

using Startup = GameFixture;

// Runs the start-up scene on prepared profiles and checks it stage by stage. Launching seeds a new
// profile, the first frame rolls the calendar day and fills the loading bar, and the second frame
// opens the menu, so the number of frames run before a check matters. Tests about a returning
// player set ISGAMESTART before launching, which keeps the first-start seeding out of the way.
// Profile and store are two views of the same data: typed reads with defaults, and the raw
// entries.
TEST_F(Startup, FirstLaunchSeedsOnlyTheSeedKeysAndStartsTheStreak) {
    // No frame has run yet, so the checks up to the next frame see only what launching wrote.
    launch();
    EXPECT_EQ(profile.get(keys::ISGAMESTART), 1);
    for (int owned : {0, 26, 10, 20}) EXPECT_EQ(profile.get(keys::Human(owned)), 1) << owned;
    EXPECT_EQ(profile.get(keys::Human(1)), 0);
    EXPECT_EQ(profile.get(keys::Smoke(0)), 1);
    EXPECT_EQ(profile.get(keys::FreeTimeSpinCountDown), 1);
    EXPECT_EQ(profile.get(keys::_YEAR), 2026);
    EXPECT_EQ(profile.get(keys::_MONTH), 12);
    EXPECT_EQ(profile.get(keys::_DAY), 23);
    EXPECT_EQ(profile.get(keys::_HOUR), 12);
    // The day roll comes with the first frame; its three keys are not there to check before it.
    frames(1);
    EXPECT_EQ(profile.get(keys::COUNTDAYONLINE), 1);
    EXPECT_EQ(profile.get(keys::COUNTDAYCOMPLITE), 0);
    EXPECT_EQ(profile.get(keys::DATENOW), "12/23/2026");
    // everything else keeps its read default
    EXPECT_EQ(profile.get(keys::Gem), 0);
    EXPECT_EQ(profile.get(keys::LevelPlayer), 1);
    EXPECT_EQ(profile.get(keys::ListMapSelect), 1);
    EXPECT_EQ(profile.get(keys::TOTALHUMANUNLOCK), 1);
    EXPECT_FLOAT_EQ(profile.get(keys::Music), 1);
    EXPECT_FLOAT_EQ(profile.get(keys::Sound), 1);
    EXPECT_FLOAT_EQ(profile.get(keys::TimeGiftOnLine), 900);
    // Reading Gem gives 0 whether or not it is stored, so only the store can show that it was not
    // written.
    EXPECT_FALSE(store.has("Gem"));
    // The 13 are the start flag, four Human keys, one Smoke key, the spin flag and the six clock
    // fields. Seeding another key means raising this count.
    EXPECT_EQ(store.entries().size(), 16u);  // the 13 seeded keys and the three of the day roll
}

TEST_F(Startup, SecondLaunchTheSameDayChangesNothingButTheSpinRestore) {
    launch();
    frames(3);
    game->quit();  // the menu saves its countdowns as the app quits
    // Taken after the quit, since quitting writes the countdown keys; an earlier snapshot would
    // make them look like additions by the second launch.
    const auto before = store.entries();
    // Three hours past noon is still the same date, so the day roll has nothing to do.
    launch(kNoon.plus_seconds(3 * 3600));
    frames(3);
    EXPECT_EQ(store.entries().size(), before.size());
    for (const auto& e : before) {
        // The spin restore may change these two, as three hours is longer than a free-spin
        // countdown.
        if (e.key == "TimeSpinOnLine" || e.key == "FreeTimeSpinCountDown") continue;
        EXPECT_TRUE(store.has(e.key));
        if (e.kind() == ka::ValueKind::Int) {
            // The odd fallback makes a missing key fail instead of passing as a zero. Float
            // entries are checked for presence only.
            EXPECT_EQ(store.get_int(e.key, -99), std::get<std::int32_t>(e.value)) << e.key;
        } else if (e.kind() == ka::ValueKind::String) {
            EXPECT_EQ(store.get_string(e.key, "?"), std::get<std::string>(e.value)) << e.key;
        }
    }
}

// One saved state and the two counters expected after a launch on 12/23/2026.
struct DayRoll {
    const char* name;
    std::string saved_date;
    int online, complite;
    int want_online, want_complite;
};

class StartupDayRoll : public GameFixture, public testing::WithParamInterface<DayRoll> {};

// The same date keeps both counters. The very next day adds one to the first and keeps the second,
// so 3 and 2 become 4 and 2. After a seventh day, or for any other saved date in the cases, they
// restart at 1 and 0.
TEST_P(StartupDayRoll, RollsTheCalendarDay) {
    const DayRoll& c = GetParam();
    profile.set(keys::ISGAMESTART, 1);
    // A waiting spin keeps the spin restore out of this test.
    profile.set(keys::FreeTimeSpinCountDown, 1);
    profile.set(keys::DATENOW, c.saved_date);
    profile.set(keys::COUNTDAYONLINE, c.online);
    profile.set(keys::COUNTDAYCOMPLITE, c.complite);
    launch();
    frames(1);
    EXPECT_EQ(profile.get(keys::COUNTDAYONLINE), c.want_online);
    EXPECT_EQ(profile.get(keys::COUNTDAYCOMPLITE), c.want_complite);
    EXPECT_EQ(profile.get(keys::DATENOW), "12/23/2026");
}

// A saved date ahead of the clock and text that is no date both restart the streak, and the date
// is rewritten either way.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupDayRoll,
    testing::Values(DayRoll{"SameDay", "12/23/2026", 3, 2, 3, 2}, DayRoll{"NextDay", "12/22/2026", 3, 2, 4, 2},
                    DayRoll{"NextDayAfterTheSeventh", "12/22/2026", 7, 7, 1, 0},
                    DayRoll{"TwoDaysLater", "12/21/2026", 5, 4, 1, 0},
                    DayRoll{"ClockSetBackADay", "12/24/2026", 5, 4, 1, 0},
                    DayRoll{"AcrossTheYear", "12/22/2026", 1, 1, 2, 1},
                    DayRoll{"ForeignValue", "yesterday-ish", 6, 3, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Startup, NewYearsDayFollowsNewYearsEve) {
    profile.set(keys::ISGAMESTART, 1);
    profile.set(keys::FreeTimeSpinCountDown, 1);
    profile.set(keys::DATENOW, "12/31/2026");
    profile.set(keys::COUNTDAYONLINE, 2);
    // Five minutes past midnight is enough: the roll compares calendar dates and not elapsed
    // hours, and it must carry over month and year.
    launch({2027, 1, 1, 0, 5, 0});
    frames(1);
    EXPECT_EQ(profile.get(keys::COUNTDAYONLINE), 3);
    EXPECT_EQ(profile.get(keys::DATENOW), "01/01/2027");
}

TEST_F(Startup, TheBarIsFullAfterTheFirstFrameAndTheMenuOpensAtTheSecond) {
    launch();
    // Bar and text belong to the start-up scene, so they are read before the second frame replaces
    // it.
    auto* bar = game->world().find("Canvas/LoadingBar")->get<ka::Image>();
    auto* text = game->world().find("Canvas/LoadingText")->get<ka::Text>();
    EXPECT_FLOAT_EQ(bar->fill_amount(), 0);
    frames(1);  // before the first frame the sequence starts and fills the bar in one step
    EXPECT_FLOAT_EQ(bar->fill_amount(), 1);
    EXPECT_EQ(text->text, "100%");
    EXPECT_EQ(scene(), "Startup");
    frames(1);  // the full bar lets the menu activate at the end of the second frame
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(Startup, ServicesStartAndAFailedAnalyticsCheckOnlyLogs) {
    ka::LogCapture log;
    launch(kNoon, ka::DependencyStatus::UnavailableMissing);
    // The check finishes on its own time; waiting keeps the expectations below from running before
    // its result is in.
    game->analytics().wait();
    EXPECT_TRUE(adverts->initialised());
    EXPECT_TRUE(game->analytics().collection_enabled());
    EXPECT_TRUE(log.contains("UnavailableMissing"));
    frames(2);
    // The failed check does not hold up loading: the menu still opens at the second frame.
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(Startup, ASuccessfulAnalyticsCheckLogsNothing) {
    ka::LogCapture log;
    launch();
    game->analytics().wait();
    EXPECT_TRUE(game->analytics().collection_enabled());
    // Without the wait above, a missing message could just mean that the check had not finished.
    EXPECT_FALSE(log.contains("analytics"));
}
