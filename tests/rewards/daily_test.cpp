// The daily reward calendar, by taps on the menu's popup: a week's streak over seven launches, a missed
// day, claiming twice, the doubled claim for a watched or a closed video, the seventh day's character
// or gems, and a video that answers after its menu has gone.
#include <gmock/gmock.h>

#include "engine/ui/image.hpp"
#include "game/rewards/DailyRewardManager.hpp"
#include "rewards/rewards_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {

// Plays the calendar through repeated launches over one stored profile, each to_menu call standing
// for a launch on a given day. COUNTDAYONLINE holds how many days of the streak are reached and
// COUNTDAYCOMPLITE how many of them are claimed; the tests compare these with the tiles, the
// balance and the buttons. Some tests write the profile before to_menu to begin in the middle of a
// week. A claim for a video is paid a frame or more after the tap, when the advert answers.
class Daily : public RewardsFixture {
protected:
    // The mark is found by position as the tile's first child, so the order of a tile's children
    // matters here.
    bool reached(int day) { return find(day_tile(day))->child(0)->active_self(); }
    bool claimed(int day) { return find(day_tile(day) + "/Claimed")->active_self(); }
    // A failed assertion leaves only this helper, not the test that called it. The frame at the
    // end lets the popup update before it is read.
    void reopen() {
        ASSERT_TRUE(tap(kDailyCard + "/Close"));
        ASSERT_TRUE(tap("Canvas/Panel_Home/DailyButton"));
        frames(1);
    }
};

TEST_F(Daily, AWeekOfLaunchesOnFollowingDaysPaysEachDayOnceAndTheSeventhACharacter) {
    struct Day {
        int gems_after;
        bool double_shown;
    };
    // The differences are the payouts: 5, 10, 15, 20, 25, 30, then no gems on day seven, which
    // gives a character and offers no double.
    const Day week[] = {{5, true}, {15, true}, {30, true}, {50, true}, {75, true}, {105, true}, {105, false}};
    for (int d = 1; d <= 7; ++d) {
        SCOPED_TRACE("day " + std::to_string(d));
        to_menu(day_of_december(10 + d));
        ASSERT_TRUE(shown(kDaily)) << "the first visit of a day opens the calendar";
        EXPECT_EQ(shown(kDailyCard + "/ClaimX2"), week[d - 1].double_shown);
        for (int t = 1; t <= 7; ++t) {
            // On day 3, before the claim, tiles 1 to 3 are reached but just 1 and 2 are claimed.
            EXPECT_EQ(reached(t), t <= d) << t;
            EXPECT_EQ(claimed(t), t < d) << t;
        }
        ASSERT_TRUE(tap(kDailyCard + "/Claim"));
        EXPECT_FALSE(tap(kDailyCard + "/Claim")) << "a claim hides both buttons";
        EXPECT_EQ(gems(), week[d - 1].gems_after);
        EXPECT_TRUE(claimed(d));
        EXPECT_EQ(profile.get(keys::COUNTDAYCOMPLITE), d);
        EXPECT_EQ(coins_under(kDailyCard + "/Coins"), d < 7 ? 10 : 0);
        seconds(1.2f);
        EXPECT_EQ(shown_text(kDailyCard + "/GemCounter/CoinTxt"), std::to_string(gems()));
        EXPECT_EQ(shown_text("Canvas/TopBar/GemCounter/Gem"), std::to_string(gems()));
    }
    const int offered = profile.get(keys::HumanDaily);
    EXPECT_THAT(offered, testing::AnyOf(8, 12));
    EXPECT_EQ(profile.get(keys::Human(offered)), 1);
    EXPECT_EQ(find(kDailyCard + "/Day7/GiftHuman")->get<ka::Image>()->texture, "nv/" + std::to_string(offered));

    to_menu(day_of_december(18));  // an eighth day starts a new week
    EXPECT_EQ(profile.get(keys::COUNTDAYONLINE), 1);
    EXPECT_EQ(profile.get(keys::COUNTDAYCOMPLITE), 0);
    EXPECT_TRUE(reached(1));
    EXPECT_FALSE(claimed(1));
}

TEST_F(Daily, AMissedDayStartsTheWeekAgain) {
    to_menu(day_of_december(10));
    ASSERT_TRUE(tap(kDailyCard + "/Claim"));
    to_menu(day_of_december(11));
    ASSERT_TRUE(tap(kDailyCard + "/Claim"));
    to_menu(day_of_december(13));
    EXPECT_EQ(profile.get(keys::COUNTDAYONLINE), 1);
    EXPECT_EQ(profile.get(keys::COUNTDAYCOMPLITE), 0);
    EXPECT_TRUE(reached(1));
    EXPECT_FALSE(reached(2));
    ASSERT_TRUE(tap(kDailyCard + "/Claim"));
    // Gems from the broken streak are kept, and the third claim pays the first day's 5 again, not
    // 15.
    EXPECT_EQ(gems(), 5 + 10 + 5);
}

TEST_F(Daily, ClaimingTwiceOnOneDayPaysOnce) {
    to_menu(day_of_december(10));
    ASSERT_TRUE(tap(kDailyCard + "/Claim"));
    reopen();
    EXPECT_FALSE(shown(kDailyCard + "/Claim"));
    EXPECT_FALSE(shown(kDailyCard + "/ClaimX2"));
    to_menu(day_of_december(10));  // a second launch the same day
    EXPECT_FALSE(shown(kDaily)) << "the calendar opens by itself once a day";
    ASSERT_TRUE(tap("Canvas/Panel_Home/DailyButton"));
    EXPECT_FALSE(tap(kDailyCard + "/Claim"));
    // Calling OnClaim directly goes past the hidden buttons, so the method itself has to refuse a
    // day already paid.
    find(kDaily)->get<DailyRewardManager>()->OnClaim();  // even a press that slipped through
    EXPECT_EQ(gems(), 5);
    EXPECT_EQ(profile.get(keys::COUNTDAYCOMPLITE), 1);
}

TEST_F(Daily, TwoDaysReachedAreClaimedOneOpeningAtATime) {
    // The profile says one day reached and none claimed, so the launch on the next day leaves two
    // days open at once.
    profile.set(keys::DATENOW, day_of_december(10).month_day_year());
    profile.set(keys::COUNTDAYONLINE, 1);
    to_menu(day_of_december(11));
    ASSERT_EQ(profile.get(keys::COUNTDAYONLINE), 2);
    ASSERT_TRUE(tap(kDailyCard + "/Claim"));
    EXPECT_EQ(gems(), 5);
    // One day is still unclaimed, yet the button goes until the popup is opened again.
    EXPECT_FALSE(shown(kDailyCard + "/Claim"));
    frames(1);
    EXPECT_EQ(shown_text(kDailyCard + "/ComeBack"), "Open the calendar again for the next day!");
    reopen();
    ASSERT_TRUE(tap(kDailyCard + "/Claim"));
    EXPECT_EQ(gems(), 15);
    EXPECT_EQ(profile.get(keys::COUNTDAYCOMPLITE), 2);
    frames(1);
    EXPECT_EQ(shown_text(kDailyCard + "/ComeBack"), "Come back tomorrow for the next day!");
}

TEST_F(Daily, TheDoubleNeedsAWatchedVideo) {
    struct Case {
        bool completed;
        int gems;
        int claimed_days;
        bool buttons_stay;
    };
    for (const Case c : {Case{true, 10, 1, false}, Case{false, 0, 0, true}}) {
        SCOPED_TRACE(c.completed ? "watched" : "closed early");
        // Each case is the first launch of a day on an empty balance.
        profile.set(keys::Gem, 0);
        profile.set(keys::DATENOW, "");
        profile.set(keys::ADAY, "");
        // The first round ends with one claimed day and the second expects none, so the launch has
        // to reset COUNTDAYCOMPLITE as well.
        to_menu(day_of_december(10));
        adverts->script({c.completed, "Sponsor"});
        ASSERT_TRUE(tap(kDailyCard + "/ClaimX2"));
        EXPECT_EQ(gems(), 0) << "nothing is paid before the video ends";
        frames(2);
        EXPECT_EQ(adverts->shows(), 1);
        EXPECT_EQ(gems(), c.gems);
        EXPECT_EQ(profile.get(keys::COUNTDAYCOMPLITE), c.claimed_days);
        EXPECT_EQ(shown(kDailyCard + "/Claim"), c.buttons_stay);
        EXPECT_EQ(shown(kDailyCard + "/ClaimX2"), c.buttons_stay);
        EXPECT_EQ(coins_under(kDailyCard + "/Coins"), c.completed ? 10 : 0);
        // The closing True or False keeps the second round from matching the line logged in the
        // first.
        EXPECT_TRUE(log.contains(std::string("Closed rewarded from: Sponsor -> Completed ") +
                                 (c.completed ? "True" : "False")));
    }
}

TEST_F(Daily, TheSeventhDayGivesGemsOnceEveryDailyCharacterIsOwned) {
    // Six of six days are claimed, so this launch reaches day seven, with both characters it could
    // offer already owned.
    profile.set(keys::DATENOW, day_of_december(10).month_day_year());
    profile.set(keys::COUNTDAYONLINE, 6);
    profile.set(keys::COUNTDAYCOMPLITE, 6);
    profile.set(keys::Human(8), 1);
    profile.set(keys::Human(12), 1);
    to_menu(day_of_december(11));
    EXPECT_TRUE(shown(kDailyCard + "/Day7/COIN7DAY"));
    EXPECT_FALSE(shown(kDailyCard + "/Day7/GiftHuman"));
    EXPECT_FALSE(shown(kDailyCard + "/ClaimX2"));
    ASSERT_TRUE(tap(kDailyCard + "/Claim"));
    EXPECT_EQ(gems(), 30);
    EXPECT_EQ(coins_under(kDailyCard + "/Coins"), 10);
}

TEST_F(Daily, AnOfferedCharacterFromOutsideTheListIsChosenAgain) {
    profile.set(keys::HumanDaily, 33);
    to_menu(day_of_december(10));
    EXPECT_THAT(profile.get(keys::HumanDaily), testing::AnyOf(8, 12));
}

TEST_F(Daily, AVideoThatEndsAfterTheMenuHasGoneStillPaysTheDoubleOnce) {
    to_menu(day_of_december(10));
    ASSERT_TRUE(tap(kDailyCard + "/ClaimX2"));
    // The answer is still pending here, so the payment cannot depend on the popup that asked for
    // it. The result is twice day one's 5, with one day claimed.
    game->scenes().load_now(*game->scenes().entry(1));  // a new menu replaces the one that asked
    frames(3);
    EXPECT_EQ(gems(), 10);
    EXPECT_EQ(profile.get(keys::COUNTDAYCOMPLITE), 1);
    EXPECT_TRUE(log.contains("Closed rewarded from: Knockabout -> Completed True"));
}

}  // namespace
