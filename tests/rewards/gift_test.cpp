// The online gift, by taps on the menu's popup: the claim when the countdown has run out, the doubled
// claim for a watched or a closed video, the popup while the countdown runs, and claims next to a scene
// change.
#include <gtest/gtest.h>

#include "game/race/CanvasGamePlayManager.hpp"
#include "rewards/rewards_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {

// Takes the gift from a finished countdown through its claim and into the next countdown. The
// profile keeps GiftOnLine, 1 when a gift waits, and TimeGiftOnLine, the seconds left, while the
// running menu or race holds its own timeToDisplay. A claim has to reset these together, or the
// scene's own copy could bring the gift back, so the tests look at both the stored values and the
// live scene.
const std::string kGift = "Canvas/GiftOnline";
const std::string kGiftCard = kGift + "/Card";

class Gift : public RewardsFixture {
protected:
    void SetUp() override { profile.set(keys::ADAY, kNoon.month_day_year()); }  // the calendar stays shut
    // The menu with the countdown run out and the gift popup open.
    void open_ready_gift() {
        if (game) game->quit();  // a launch before saves its own countdown when it quits
        game.reset();
        // Written after the quit so that it is not overwritten; half a second runs out within the
        // one second played below.
        profile.set(keys::TimeGiftOnLine, 0.5f);
        to_menu();
        seconds(1);
        ASSERT_EQ(profile.get(keys::GiftOnLine), 1);
        ASSERT_TRUE(tap("Canvas/Panel_Home/GiftButton"));
    }
    // 900 seconds is a fresh wait of 15 minutes.
    void expect_restarted() {
        EXPECT_EQ(profile.get(keys::GiftOnLine), 0);
        EXPECT_FLOAT_EQ(profile.get(keys::TimeGiftOnLine), 900);
    }
};

TEST_F(Gift, AReadyGiftPaysFiveGemsOnceAndRestartsTheCountdown) {
    open_ready_gift();
    ASSERT_TRUE(tap(kGiftCard + "/BtnClaim"));
    EXPECT_FALSE(tap(kGiftCard + "/BtnClaim"));
    EXPECT_EQ(gems(), 5);
    expect_restarted();
    EXPECT_FLOAT_EQ(menu().timeToDisplay, 900);
    EXPECT_FALSE(shown(kGiftCard + "/BtnClaimX2"));
    EXPECT_EQ(coins_under(kGiftCard + "/Coins"), 10);
    seconds(1.2f);
    EXPECT_EQ(shown_text(kGiftCard + "/GemCounter/GenTxt"), "5");
    // 1.2 s of the 900 have gone, leaving 898.8, shown as 14 minutes and 58 whole seconds.
    EXPECT_EQ(shown_text(kGiftCard + "/TimeLeft"), "Next gift in 14:58");
    ASSERT_TRUE(tap(kGiftCard + "/Close"));
    EXPECT_FALSE(shown(kGift));
    EXPECT_EQ(shown_text("Canvas/Panel_Home/GiftButton/timeText"), "14:58");
}

TEST_F(Gift, TheDoubleNeedsAWatchedVideo) {
    struct Case {
        bool completed;
        int gems;
        int ready_after;
    };
    // A video closed early pays nothing and leaves the gift ready, so it can still be claimed.
    for (const Case c : {Case{true, 10, 0}, Case{false, 0, 1}}) {
        SCOPED_TRACE(c.completed ? "watched" : "closed early");
        profile.set(keys::Gem, 0);
        open_ready_gift();
        adverts->script({c.completed, "Sponsor"});
        ASSERT_TRUE(tap(kGiftCard + "/BtnClaimX2"));
        frames(2);
        EXPECT_EQ(gems(), c.gems);
        EXPECT_EQ(profile.get(keys::GiftOnLine), c.ready_after);
        EXPECT_EQ(shown(kGiftCard + "/BtnClaim"), !c.completed);
        EXPECT_EQ(shown(kGiftCard + "/BtnClaimX2"), !c.completed);
        EXPECT_EQ(coins_under(kGiftCard + "/Coins"), c.completed ? 10 : 0);
        EXPECT_TRUE(log.contains(std::string("Closed rewarded from: Sponsor -> Completed ") +
                                 (c.completed ? "True" : "False")));
    }
}

TEST_F(Gift, WhileTheCountdownRunsThePopupOffersNothing) {
    to_menu();
    ASSERT_TRUE(tap("Canvas/Panel_Home/GiftButton"));
    EXPECT_FALSE(shown(kGiftCard + "/BtnClaim"));
    EXPECT_FALSE(shown(kGiftCard + "/BtnClaimX2"));
    frames(1);
    EXPECT_TRUE(shown(kGiftCard + "/TimeLeft"));
}

TEST_F(Gift, AGiftTakenJustBeforeARaceStaysTaken) {
    open_ready_gift();
    ASSERT_TRUE(tap(kGiftCard + "/BtnClaim"));
    ASSERT_TRUE(tap(kGiftCard + "/Close"));
    ASSERT_TRUE(tap("Canvas/Panel_Home/BattleButton"));
    // The change of scene takes some frames; the limit of 600 makes a menu that never leaves fail
    // the next line instead of hanging the test.
    for (int i = 0; i < 600 && scene() == "Menu"; ++i) frames(1);
    ASSERT_NE(scene(), "Menu");
    frames(30);
    EXPECT_EQ(gems(), 5);
    EXPECT_EQ(profile.get(keys::GiftOnLine), 0);
    // The margin of ten seconds allows for the frames that have run since the claim.
    EXPECT_GT(profile.get(keys::TimeGiftOnLine), 890);
}

TEST_F(Gift, AVideoThatEndsAfterTheMenuHasGoneStillPaysOnceAndTheRaceCountsFrom900) {
    open_ready_gift();
    ASSERT_TRUE(tap(kGiftCard + "/BtnClaimX2"));
    // Entry 2 is the race. It is loaded while the video's answer is pending, so the payment comes
    // with the race already up, and the race's own countdown must move to the new 900 too.
    game->scenes().load_now(*game->scenes().entry(2));
    frames(3);
    EXPECT_EQ(gems(), 10);
    ASSERT_NE(CanvasGamePlayManager::Instance, nullptr);
    EXPECT_GT(CanvasGamePlayManager::Instance->timeToDisplay, 890);
    frames(30);
    EXPECT_EQ(profile.get(keys::GiftOnLine), 0) << "the race's own copy does not raise the gift again";
    EXPECT_TRUE(log.contains("Closed rewarded from: Knockabout -> Completed True"));
}

}  // namespace

namespace {

TEST_F(Gift, AVideoThatEndsWithThePopupClosedPaysWithoutShowingAnything) {
    open_ready_gift();
    ASSERT_TRUE(tap(kGiftCard + "/BtnClaimX2"));
    find(kGift)->set_active(false);
    frames(2);
    EXPECT_EQ(gems(), 10);
    expect_restarted();
    // The claim paid, but no coins fly in a popup that is closed.
    EXPECT_EQ(coins_under(kGiftCard + "/Coins"), 0);
    EXPECT_EQ(log.errors(), 0);
}

}  // namespace
