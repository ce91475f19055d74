// The menu frame driven by taps: the daily panel on the first visit of a day, the tabs and their
// slides, name entry, the clocks and badges, the showcase spin and the countdown saves.
#include <gmock/gmock.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/input_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "menu/menu_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

using Menu = MenuFixture;

// Drives the menu with taps, typed text and raw touches, then checks objects, saved keys and the
// click journal after a chosen number of frames. Slides and springs take time, so tests let the
// opening ones finish before they measure or clear the journal. The profile outlives a launch,
// which lets one test visit the menu several times. Tests that are not about the daily panel store
// the launch day in ADAY first, so that it doesn't open.
TEST_F(Menu, TheDailyPanelOpensOnTheFirstVisitOfADayOnly) {
    to_menu();
    EXPECT_TRUE(shown("Canvas/Dailyreward"));
    EXPECT_FALSE(shown(kCharacters));  // the panel covers the showcase
    EXPECT_EQ(profile.get(keys::ADAY), "12/23/2026");
    EXPECT_TRUE(shown("Canvas/Panel_Home/DailyButton/confiDailireward"));  // day 1 not claimed yet

    // Closing the panel brings the showcase back.
    ASSERT_TRUE(tap("Canvas/Dailyreward/Card/Close"));
    frames(1);
    EXPECT_FALSE(shown("Canvas/Dailyreward"));
    EXPECT_TRUE(shown(kCharacters));

    to_menu(kNoon.plus_seconds(3600));  // later the same day
    EXPECT_FALSE(shown("Canvas/Dailyreward"));
    EXPECT_TRUE(shown(kCharacters));

    to_menu(kNoon.plus_days(1));  // the next day
    EXPECT_TRUE(shown("Canvas/Dailyreward"));
}

TEST_F(Menu, ATabTapSlidesItsPanelInAndTheOldOneOut) {
    profile.set(keys::ADAY, "12/23/2026");
    to_menu();
    ka::Object* home = find(tab("Home"));
    ka::Object* shop = find(tab("Shop"));
    EXPECT_EQ(menu().Btnmenu_Choose, home);
    EXPECT_EQ(menu().Panel_Choose, find("Canvas/Panel_Home"));
    // The home tab's own opening slide must be over first, since its end position is checked here
    // and undone by the next tap.
    seconds(0.6f);
    EXPECT_FLOAT_EQ(home->transform.local_position().x, 30);
    game->audio().clear_journal();

    ASSERT_TRUE(tap(tab("Shop")));
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(shown("Canvas/Panel_Shop"));
    // The highlight is moved under the tapped button, so its parent tells which tab is selected.
    EXPECT_EQ(menu().ChooseYellow->parent(), shop);
    EXPECT_EQ(menu().ChooseYellow->sibling_index(), 1);  // the trail went first after it
    frames(1);
    EXPECT_GT(find("Canvas/Panel_Shop")->transform.local_position().y, 500);  // on its way down from above
    // With the frame above this makes a little over half a second, enough for both panels and both
    // buttons to reach their end positions.
    seconds(0.55f);
    EXPECT_FLOAT_EQ(find("Canvas/Panel_Shop")->transform.local_position().y, 0);
    EXPECT_FALSE(shown("Canvas/Panel_Home"));  // slid out to -1000 and hidden
    EXPECT_FLOAT_EQ(find("Canvas/Panel_Home")->transform.local_position().y, -1000);
    EXPECT_FLOAT_EQ(shop->transform.local_position().x, 30);
    EXPECT_FLOAT_EQ(home->transform.local_position().x, 0);
    EXPECT_FLOAT_EQ(menu().TrailMenu->fill_amount(), 1);
    EXPECT_EQ(menu().TrailMenu->object().parent(), shop);
}

TEST_F(Menu, TappingTheSelectedTabClicksButMovesNothing) {
    profile.set(keys::ADAY, "12/23/2026");
    to_menu();
    seconds(0.6f);
    game->audio().clear_journal();
    // Counted once the opening slides have ended; otherwise one of them finishing could hide a
    // newly started one.
    const auto live = game->world().require<ka::TweenSystem>().live_count();
    ASSERT_TRUE(tap(tab("Home")));
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(game->world().require<ka::TweenSystem>().live_count(), live);
    EXPECT_FLOAT_EQ(menu().TrailMenu->fill_amount(), 1);
    EXPECT_FLOAT_EQ(find("Canvas/Panel_Home")->transform.local_position().y, 0);
    EXPECT_TRUE(shown("Canvas/Panel_Home"));
}

TEST_F(Menu, TheHomeTabClickIsSilentAtStart) {
    profile.set(keys::ADAY, "12/23/2026");
    to_menu();
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(menu().startgame);
}

struct NameCase {
    const char* name;
    std::string typed;
    std::string kept;
    // GoogleTest finds this through the argument's type. The quotes make names of spaces alone
    // visible in a failure message.
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }
};

class MenuName : public MenuFixture, public testing::WithParamInterface<NameCase> {};

// Typing ends the edit, and that alone closes the entry and brings the showcase back, even when
// the name is refused. Text that is empty or only spaces leaves Rosa in place, while " Bo" is
// stored with its leading space, as nothing is trimmed.
TEST_P(MenuName, EntryStoresOnlyANameWithSomethingButSpaces) {
    profile.set(keys::ADAY, "12/23/2026");
    profile.set(keys::Name, "Rosa");
    to_menu();
    EXPECT_EQ(find("Canvas/TopBar/NameButton/NamePlayer")->get<ka::Text>()->text, "Rosa");
    ASSERT_TRUE(tap("Canvas/TopBar/NameButton"));
    frames(1);
    EXPECT_TRUE(shown("Canvas/PanelText"));
    EXPECT_FALSE(shown(kCharacters));
    ASSERT_TRUE(ka::ui_test::type_text(game->world(), "Canvas/PanelText/Card/InputName", GetParam().typed));
    frames(1);
    EXPECT_FALSE(shown("Canvas/PanelText"));
    EXPECT_TRUE(shown(kCharacters));
    EXPECT_EQ(profile.get(keys::Name), GetParam().kept);
    EXPECT_EQ(find("Canvas/TopBar/NameButton/NamePlayer")->get<ka::Text>()->text, GetParam().kept);
}

// The lambda turns each case's name into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MenuName,
                         testing::Values(NameCase{"Typed", "Zed", "Zed"}, NameCase{"OneSpace", " ", "Rosa"},
                                         NameCase{"Empty", "", "Rosa"}, NameCase{"AllSpaces", "    ", "Rosa"},
                                         NameCase{"LeadingSpaceKept", " Bo", " Bo"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menu, TheOkButtonKeepsWhatWasTypedAndClosesTheEntry) {
    profile.set(keys::ADAY, "12/23/2026");
    to_menu();
    ASSERT_TRUE(tap("Canvas/TopBar/NameButton"));
    frames(1);
    tap("Canvas/PanelText/Card/InputName");  // focuses the field; a text input does not click
    auto& ui = *game->world().system<ka::UiSystem>();
    // Without focus the typed text would have no field to go to, so the test stops here.
    ASSERT_NE(ui.focused_input(), nullptr);
    ui.text_typed("Kai");
    tap("Canvas/PanelText/Card/Ok");  // the tap away from the field ends the edit first
    frames(1);
    EXPECT_EQ(profile.get(keys::Name), "Kai");
    EXPECT_FALSE(shown("Canvas/PanelText"));
    EXPECT_TRUE(shown(kCharacters));
}

TEST_F(Menu, ClocksCountDownAndBadgesShowWhenReady) {
    profile.set(keys::ADAY, "12/23/2026");
    profile.set(keys::TimeGiftOnLine, 65.5f + 2 * kFrame);  // 65.5 s left after the menu's first two frames
    profile.set(keys::ISGAMESTART, 1);
    profile.set(keys::FreeTimeSpinCountDown, 1);
    // 3700 seconds are 1 hour, 1 minute and 40 seconds; the two extra frames are used up by
    // to_menu().
    profile.set(keys::TimeSpinOnLine, 3700 + 2 * kFrame);
    to_menu();
    auto& gift = *find("Canvas/Panel_Home/GiftButton/timeText")->get<ka::Text>();
    auto& spin = *find("Canvas/Panel_Home/SpinButton/TimerSpin")->get<ka::Text>();
    EXPECT_NEAR(menu().timeToDisplay, 65.5f, 1e-3f);
    // 65.5 seconds show as 01:05 because the half second is cut off, not rounded up.
    EXPECT_EQ(gift.text, "01:05");
    EXPECT_EQ(spin.text, "01:01:40");
    EXPECT_FALSE(shown("Canvas/Panel_Home/GiftButton/confiGiftonline"));
    EXPECT_FALSE(shown("Canvas/Panel_Home/SpinButton/confSpin"));

    menu().timeToSpin = 1799.8f;
    // Ten frames take about 0.17 seconds off 1799.8, and the remaining 1799.63 show as 29 minutes
    // and 59 seconds.
    frames(10);
    EXPECT_EQ(spin.text, "00:29:59");

    menu().timeToDisplay = 0.01f;
    frames(2);  // one step takes it below zero, the next sees it ready
    EXPECT_FALSE(shown("Canvas/Panel_Home/GiftButton/timeText"));
    EXPECT_TRUE(shown("Canvas/Panel_Home/GiftButton/confiGiftonline"));
    // Readiness is saved as well as shown.
    EXPECT_EQ(profile.get(keys::GiftOnLine), 1);
}

TEST_F(Menu, PausingSavesAndStampsTheCountdowns) {
    profile.set(keys::ADAY, "12/23/2026");
    to_menu();
    seconds(10);
    // Frames run the countdown down, while the time stamp comes from the clock, which has to be
    // moved on separately.
    clock->advance(10);
    game->pause(true);
    // A fresh profile starts the gift at 900 seconds; the three frames stand for the steps around
    // the launch, and the tolerance covers a few more.
    EXPECT_NEAR(profile.get(keys::TimeGiftOnLine), 900 - 10 - 3 * kFrame, 0.1f);
    EXPECT_EQ(profile.get(keys::_MINUTE), 0);
    // The clock started at noon, so ten seconds later the stamp is minute 0, second 10.
    EXPECT_EQ(profile.get(keys::_SECOUND), 10);
}

TEST_F(Menu, AFingerSwipeTurnsTheShowcaseWhichCoastsToRestWithinASecond) {
    profile.set(keys::ADAY, "12/23/2026");
    to_menu();
    ka::Object& showcase = *find(kCharacters);
    // Degrees turned from where the showcase started, about its vertical axis.
    const ka::quat start_rotation = showcase.transform.local_rotation();
    // Undoing the start rotation leaves only the turn since then. Forward (0, 0, 1) turned by an
    // angle a about the vertical axis becomes (sin a, 0, cos a), so atan2 of x and z returns a,
    // between -180 and 180 degrees.
    auto turn = [&] {
        const ka::vec3 f = glm::inverse(start_rotation) * showcase.transform.local_rotation() * ka::vec3(0, 0, 1);
        return glm::degrees(std::atan2(f.x, f.z));
    };
    auto& input = game->world().require<ka::InputSystem>();
    input.touch_begin(0, {900, 500});
    frames(1);
    input.touch_move(0, {918, 500});  // 18 pixels: 200 x pi / 180 degrees
    frames(1);
    const float turned = turn();
    EXPECT_NEAR(std::abs(turned), 3.4907f, 0.01f);
    input.touch_end(0);
    frames(1);
    seconds(0.5f);
    EXPECT_GT(std::abs(turn()), std::abs(turned) + 10);  // still turning the same way
    // The sign can be compared as long as the coast stays under half a turn, beyond which the
    // angle would wrap round.
    EXPECT_EQ(turn() > 0, turned > 0);
    seconds(0.6f);
    // About 1.1 seconds after the finger lifted the coast is over, so ten more frames must not
    // change the angle.
    const float rest = turn();
    frames(10);
    EXPECT_FLOAT_EQ(turn(), rest);
    EXPECT_LE(menu().fast, 0);
}

TEST_F(Menu, TheHomeTabCarriesABadgeWhileTheHomePanelHasSomethingToClaim) {
    profile.set(keys::ADAY, "12/23/2026");
    profile.set(keys::ISGAMESTART, 1);
    profile.set(keys::TimeSpinOnLine, 600);
    // These three keys together mark today's reward as claimed, which would otherwise light the
    // badge from the start.
    profile.set(keys::DATENOW, "12/23/2026");
    profile.set(keys::COUNTDAYONLINE, 1);
    profile.set(keys::COUNTDAYCOMPLITE, 1);
    to_menu();
    const std::string tab_badge = tab("Home") + "/Face/ClaimBadge";
    EXPECT_FALSE(shown(tab_badge));  // the gift and the spin count down, today's reward is claimed
    menu().timeToDisplay = 0.001f;
    // The first frame takes the countdown below zero and the next finds the gift ready; the third
    // leaves time for the tab's badge to follow.
    frames(3);
    EXPECT_TRUE(shown("Canvas/Panel_Home/GiftButton/confiGiftonline"));
    EXPECT_TRUE(shown(tab_badge));
    ASSERT_TRUE(tap(tab("Shop")));
    seconds(0.6f);
    EXPECT_TRUE(shown(tab_badge));  // still there with the home panel away
}

TEST_F(Menu, AHeldButtonShrinksAndSpringsBackWhenReleased) {
    profile.set(keys::ADAY, "12/23/2026");
    to_menu();
    auto& ui = *game->world().system<ka::UiSystem>();
    ka::Object& battle = *find("Canvas/Panel_Home/BattleButton");
    // The fractions 0.5 and 0.5 pick the middle of the button, and the result is empty if it has
    // no point on screen.
    const auto at = ui.screen_point(battle, {0.5f, 0.5f});
    ASSERT_TRUE(at);
    // Touches go straight to the UI system because a tap would press and release at once, with no
    // time to see the button held.
    ui.touch(ka::TouchPhase::Began, *at, 3);
    frames(20);
    EXPECT_NEAR(battle.transform.local_scale().x, 0.92f, 0.005f);
    ui.touch(ka::TouchPhase::Moved, *at + ka::vec2(2000, 0), 3);  // slides off: no click on release
    ui.touch(ka::TouchPhase::Ended, *at + ka::vec2(2000, 0), 3);
    frames(20);
    EXPECT_FLOAT_EQ(battle.transform.local_scale().x, 1);
    // A click on this button would have opened the loading overlay, so its absence shows that the
    // release did not count.
    EXPECT_FALSE(shown("Canvas/Loading"));
}
