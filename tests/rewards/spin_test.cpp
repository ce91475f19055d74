// The lucky spin: each segment's prize, the bounds of the roll, prizes already owned, the paid, free
// and advert spins by taps with their refusals, the wheel stopping on the paid segment, the level-up.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/rewards/SpinManager.hpp"
#include "menu/menu_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {
const std::string kSpinFrame = "Canvas/LuckySpin";
const std::string kCard = kSpinFrame + "/Card";
const std::string kReward = "Canvas/SpinReward";
const int kSpinCharacters[] = {28, 33, 36};
}  // namespace

class Spin : public MenuFixture {
protected:
    void SetUp() override { profile.set(keys::ADAY, "12/23/2026"); }
    void open_spin() {
        to_menu();
        ASSERT_TRUE(tap("Canvas/Panel_Home/SpinButton"));
        frames(1);
    }
    SpinManager& wheel() { return *find(kSpinFrame)->get<SpinManager>(); }
    ka::Button& button(const std::string& name) { return *find(kCard + "/" + name)->get<ka::Button>(); }
    std::string text(const std::string& path) { return find(path)->get<ka::Text>()->text; }
    // With these owned, the character segment pays 50 gems and the trail segment 20, so no segment
    // ends in an item. Call it before open_spin() where the wheel's icons matter, since they are
    // checked as they stand on opening.
    void own_every_prize() {
        for (int n : kSpinCharacters) profile.set(keys::Human(n), 1);
        for (int n = 0; n < 10; ++n) profile.set(keys::Smoke(n), 1);
    }
    // The segment under the pointer, or -1 when the wheel stopped between segments.
    int segment_under_pointer() {
        const SpinManager& s = wheel();
        for (std::size_t k = 0; k < s.ListAngular.size(); ++k) {
            // The remainder folds the difference into -180 to 180, so full turns and the wrap at
            // 360 drop out: a wheel at 718 against a segment at 0 gives -2, which counts as a hit.
            const float off = std::fabs(std::remainder(s.wheel_angle() - static_cast<float>(s.ListAngular[k]), 360.f));
            if (off < 5) return static_cast<int>(k);
        }
        return -1;
    }
};

// Prizes are paid by calling GetReward() with a chosen roll, so the table of rolls is checked
// without turning the wheel.
TEST_F(Spin, EachRollPaysItsSegmentsPrize) {
    struct Case {
        int roll;
        int gems, exp;
        const char* text;
        bool trail, character;
    };
    // The bounds are inclusive upper ends: 29 is still segment 0, 30 already segment 1.
    const Case cases[] = {
        {0, 5, 0, "5", false, false},    {29, 5, 0, "5", false, false},   {30, 10, 0, "10", false, false},
        {54, 10, 0, "10", false, false}, {55, 0, 200, "200", false, false}, {74, 0, 200, "200", false, false},
        {75, 0, 0, "", true, false},     {86, 0, 0, "", true, false},     {87, 50, 0, "50", false, false},
        {94, 50, 0, "50", false, false}, {95, 0, 0, "", false, true},     {99, 0, 0, "", false, true},
    };
    profile.set(keys::LevelPlayer, 3);  // far from the next level: the experience stays as paid
    open_spin();
    for (const Case& c : cases) {
        // One panel serves the whole table and gems pile up from case to case, so each payment is
        // measured as a difference.
        const int gems = profile.get(keys::Gem), exp = profile.get(keys::Exp);
        // The trail and character on offer are read after this call, and GetReward() must then
        // hand out exactly those two.
        wheel().checkiconSpem();
        const int trail = wheel().indexSmoke;
        // indexCharacters is a position in listCharactersSpin, not a character number, while
        // indexSmoke is used directly as the trail's number.
        const int character = wheel().listCharactersSpin[static_cast<std::size_t>(wheel().indexCharacters)];
        // Both prizes are made unowned again. Otherwise roll 86 would find the trail won at roll
        // 75 and pay gems in its place.
        profile.set(keys::Smoke(trail), 0);
        profile.set(keys::Human(character), 0);
        wheel().GetReward(c.roll);
        EXPECT_EQ(profile.get(keys::Gem) - gems, c.gems) << c.roll;
        EXPECT_EQ(profile.get(keys::Exp) - exp, c.exp) << c.roll;
        EXPECT_EQ(profile.get(keys::Smoke(trail)), c.trail ? 1 : 0) << c.roll;
        EXPECT_EQ(profile.get(keys::Human(character)), c.character ? 1 : 0) << c.roll;
        EXPECT_EQ(text(kReward + "/Card/txtFGetgem"), c.text) << c.roll;
        EXPECT_TRUE(shown(kReward)) << c.roll;
        EXPECT_EQ(text(kCard + "/GemCounter/txtgem"), std::to_string(profile.get(keys::Gem))) << c.roll;
        // Rolls 55 and 74 both pay 200, so clearing the experience keeps them from adding up
        // towards a level.
        profile.set(keys::Exp, 0);
    }
}

TEST_F(Spin, PrizesAlreadyOwnedPayGemsInstead) {
    // Ownership is set before the panel opens, because the icons of segments 3 and 5 must show the
    // prizes as gone from the start.
    own_every_prize();
    open_spin();
    EXPECT_FALSE(shown(kCard + "/Wheel/Spin/Segment5/Prize/CharacterPrize"));
    EXPECT_TRUE(shown(kCard + "/Wheel/Spin/Segment5/Prize/CharacterGone"));
    EXPECT_TRUE(shown(kCard + "/Wheel/Spin/Segment3/Prize/SmokeGone"));
    wheel().GetReward(99);
    EXPECT_EQ(profile.get(keys::Gem), 50);
    EXPECT_EQ(text(kReward + "/Card/txtFGetgem"), "50");
    // Roll 80 lies in the trail's range of 75 to 86, so it adds 20 to the 50 already paid and the
    // balance is 70.
    wheel().GetReward(80);
    EXPECT_EQ(profile.get(keys::Gem), 70);
    EXPECT_EQ(text(kReward + "/Card/txtFGetgem"), "20");
}

TEST_F(Spin, APaidSpinByTapStopsOnTheDrawnSegmentAndPaysItAfterThePause) {
    // Exactly the price of one spin: the balance drops to 0, and whatever it holds afterwards is
    // the prize alone.
    profile.set(keys::Gem, 10);
    own_every_prize();  // every segment then pays gems or experience, so the payout names the segment
    open_spin();
    EXPECT_TRUE(shown(kCard + "/BtnSpinLucky"));
    EXPECT_FALSE(shown(kCard + "/BtnSpinLuckyAds"));
    ASSERT_TRUE(tap(kCard + "/BtnSpinLucky"));
    // The price is taken and booked as spent at the tap, before the wheel has stopped.
    EXPECT_EQ(profile.get(keys::Gem), 0);
    EXPECT_EQ(profile.get(keys::USING_GEM), 10);
    EXPECT_EQ(text(kCard + "/GemCounter/txtgem"), "0");
    EXPECT_TRUE(wheel().spinning());
    EXPECT_FALSE(button("BtnSpinLucky").interactable);
    EXPECT_FALSE(button("BtnSpinLuckyTimer").interactable);
    int waited = 0;
    // The wait ends after 1800 frames, so a wheel that never stops fails the assertion below and
    // does not hang the test.
    while (wheel().spinning() && waited < 60 * 30) {
        frames(1);
        ++waited;
    }
    ASSERT_FALSE(wheel().spinning());
    EXPECT_GT(waited, 60 * 8);  // the fast and slow phases alone take about nine seconds
    const int segment = segment_under_pointer();
    // This must be fatal: a result of -1 would index the table below out of bounds.
    ASSERT_GE(segment, 0) << wheel().wheel_angle();
    // Gems by segment with the prizes owned. Segment 2 pays experience and so has 0 here; the 20
    // stands for the trail and the last 50 for the character.
    const int paid[] = {5, 10, 0, 20, 50, 50};
    EXPECT_EQ(profile.get(keys::Gem), paid[segment]);
    EXPECT_EQ(profile.get(keys::Exp), segment == 2 ? 200 : 0);
    // After the spin the buttons follow the balance again.
    EXPECT_EQ(shown(kCard + "/BtnSpinLucky"), paid[segment] >= 10);
    // A prize of 5 or of experience leaves less than the price of 10, so the advert button takes
    // the paid button's place.
    EXPECT_EQ(shown(kCard + "/BtnSpinLuckyAds"), paid[segment] < 10);
    // The reward popup closes by itself, without a tap.
    seconds(3.1f);
    EXPECT_FALSE(shown(kReward));
}

TEST_F(Spin, TooFewGemsShowTheAdvertSpinAndAPaidSpinChangesNothing) {
    // One gem short of the price.
    profile.set(keys::Gem, 9);
    open_spin();
    EXPECT_FALSE(shown(kCard + "/BtnSpinLucky"));
    EXPECT_TRUE(shown(kCard + "/BtnSpinLuckyAds"));
    EXPECT_FALSE(tap(kCard + "/BtnSpinLucky"));
    // The direct call goes past the hidden button, so SpinReward() itself has to refuse.
    wheel().SpinReward();  // as a button that stayed wired would
    EXPECT_EQ(profile.get(keys::Gem), 9);
    EXPECT_EQ(profile.get(keys::USING_GEM), 0);
    EXPECT_FALSE(wheel().spinning());
}

TEST_F(Spin, TheFreeSpinStartsTheCountdownAndASecondOneBeforeItEndsIsRefused) {
    // A value of 1 makes the free spin available; taking it sets 0 and starts the countdown at
    // 1800.
    profile.set(keys::FreeTimeSpinCountDown, 1);
    open_spin();
    ASSERT_TRUE(button("BtnSpinLuckyTimer").interactable);
    ASSERT_TRUE(tap(kCard + "/BtnSpinLuckyTimer"));
    EXPECT_TRUE(wheel().spinning());
    EXPECT_EQ(profile.get(keys::FreeTimeSpinCountDown), 0);
    EXPECT_FLOAT_EQ(profile.get(keys::TimeSpinOnLine), 1800);
    // The running countdown may already have lost a little by now, hence the tolerance; the stored
    // value is still the full 1800.
    EXPECT_NEAR(menu().timeToSpin, 1800, 1);
    EXPECT_EQ(profile.get(keys::Gem), 0);
    // Long enough for the wheel to stop, yet far short of the 1800 countdown, so the next free
    // spin must still be refused.
    seconds(20);
    ASSERT_FALSE(wheel().spinning());
    EXPECT_FALSE(button("BtnSpinLuckyTimer").interactable);
    // The first spin may have paid gems, so the refusal is measured against the balance after it.
    const int gems = profile.get(keys::Gem);
    EXPECT_FALSE(tap(kCard + "/BtnSpinLuckyTimer"));
    // Called directly as well, since a disabled button alone would not prove that the method
    // checks the countdown.
    wheel().SpinRewardTimer();
    EXPECT_FALSE(wheel().spinning());
    EXPECT_EQ(profile.get(keys::Gem), gems);
    EXPECT_EQ(profile.get(keys::FreeTimeSpinCountDown), 0);
}

TEST_F(Spin, TheAdvertSpinStartsOnlyAfterAWatchedVideo) {
    open_spin();
    // Only the first video is scripted as closed; the second tap gets an answer that counts as
    // watched.
    adverts->script({false, "Sponsor"});
    ASSERT_TRUE(tap(kCard + "/BtnSpinLuckyAds"));
    frames(2);
    EXPECT_FALSE(wheel().spinning());
    ASSERT_TRUE(tap(kCard + "/BtnSpinLuckyAds"));
    frames(2);
    EXPECT_TRUE(wheel().spinning());
    EXPECT_EQ(adverts->shows(), 2);
    // While it turns the advert button takes no press, so no second video queues a second wheel.
    EXPECT_FALSE(tap(kCard + "/BtnSpinLuckyAds"));
    EXPECT_EQ(profile.get(keys::USING_GEM), 0);
}

TEST_F(Spin, ExperienceThatCompletesALevelShowsTheLevelUpPrizeAndClosesTheWheel) {
    profile.set(keys::LevelPlayer, 1);
    open_spin();
    profile.set(keys::Exp, 0);
    // Roll 60 falls in the experience range of 55 to 74. The new level and its 10 gems are booked
    // within this call, while the level-up popup is checked later.
    wheel().GetReward(60);  // 200 experience: the whole of level 1
    EXPECT_EQ(profile.get(keys::LevelPlayer), 2);
    EXPECT_EQ(profile.get(keys::Gem), 10);
    // An ordinary prize popup is gone after this time. This one is up with the level-up prize and
    // stays until its own close button is tapped.
    seconds(3.1f);
    EXPECT_TRUE(shown(kReward));
    EXPECT_TRUE(shown(kReward + "/LevelUp"));
    EXPECT_TRUE(shown(kReward + "/LevelUpClose"));
    EXPECT_EQ(text(kReward + "/Card/txtFGetgem"), "10");
    EXPECT_FALSE(shown(kSpinFrame));
    ASSERT_TRUE(tap(kReward + "/LevelUpClose"));
    EXPECT_FALSE(shown(kReward));
}

TEST_F(Spin, ClosingThePanelMidSpinStillPaysTheDrawnPrize) {
    profile.set(keys::Gem, 10);
    own_every_prize();
    open_spin();
    ASSERT_TRUE(tap(kCard + "/BtnSpinLucky"));
    // Well inside the turn, which takes more than eight seconds, so the wheel is still moving when
    // the panel closes.
    seconds(2);
    ASSERT_TRUE(tap(kCard + "/Close"));
    EXPECT_FALSE(wheel().spinning());
    // The draw is random, but with the prizes owned each segment gives either gems or 200
    // experience. The price left the balance at 0, so one of the two must show.
    EXPECT_TRUE(profile.get(keys::Gem) > 0 || profile.get(keys::Exp) == 200);
}

TEST_F(Spin, AVideoThatEndsAfterThePanelClosedSpinsWhenItOpensAgain) {
    open_spin();
    ASSERT_TRUE(tap(kCard + "/BtnSpinLuckyAds"));
    // The panel closes before the frames in which the video answers. The spin is kept, not started
    // on the hidden panel, and begins on reopening without another tap on the wheel.
    ASSERT_TRUE(tap(kCard + "/Close"));
    frames(2);
    EXPECT_FALSE(wheel().spinning());
    ASSERT_TRUE(tap("Canvas/Panel_Home/SpinButton"));
    frames(1);
    EXPECT_TRUE(wheel().spinning());
}
