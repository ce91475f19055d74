// The home panel: level, experience text and bar, cups and gems, the chosen character, the level check.
#include <gmock/gmock.h>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/menu/MenuManager.hpp"
#include "menu/menu_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

// Writes saved values into the profile, launches into the menu and reads the outcome back from the
// profile, the on-screen texts and the showcase's MenuManager. The level check runs on the way
// into the menu, so values must be in place before to_menu(); a later change needs a call to
// CheckExp(). What the check gave is left in gemreward, where -1 stands for no reward.
class Home : public MenuFixture {
protected:
    // The launch day is already marked as visited, so the daily panel stays shut and the showcase
    // is not hidden behind it.
    void SetUp() override { profile.set(keys::ADAY, "12/23/2026"); }
    std::string text(const std::string& path) { return find(path)->get<ka::Text>()->text; }
    MenuManager& home() { return *find("Canvas/Panel_Home/Showcase")->get<MenuManager>(); }
    float bar() { return find("Canvas/Panel_Home/LevelCard/Bar/barExp")->get<ka::Image>()->fill_amount(); }
};

TEST_F(Home, ShowsLevelExperienceCupsGemsAndTheChosenCharacter) {
    profile.set(keys::Exp, 150);
    profile.set(keys::Cup, 40);
    profile.set(keys::Gem, 75);
    profile.set(keys::ChooseCharacters, 5);
    to_menu();
    EXPECT_EQ(text("Canvas/Panel_Home/LevelCard/Star/LevelPlayer"), "1");
    EXPECT_EQ(text("Canvas/Panel_Home/LevelCard/Bar/TxtExp"), "150/200");
    // 150 of the 200 points level 1 asks for fills 150 / 200 = 0.75 of the bar.
    EXPECT_FLOAT_EQ(bar(), 0.75f);
    EXPECT_EQ(text("Canvas/Panel_Home/LevelCard/Cups/Cuptxt"), "40");
    EXPECT_EQ(text("Canvas/TopBar/GemCounter/Gem"), "75");
    EXPECT_EQ(home().gemreward, -1);
    ka::Object& showcase = *find(kCharacters);
    for (std::size_t n = 0; n < showcase.child_count(); ++n) EXPECT_EQ(showcase.child(n)->active_self(), n == 5) << n;
    EXPECT_EQ(showcase.parent(), find("Canvas/Panel_Home/Showcase"));
    EXPECT_FLOAT_EQ(showcase.transform.local_scale().x, 500);
}

TEST_F(Home, EnoughExperienceRaisesTheLevelAndTheGemCounterCountsUp) {
    profile.set(keys::Exp, 210);
    profile.set(keys::Gem, 5);
    to_menu();
    EXPECT_EQ(profile.get(keys::LevelPlayer), 2);
    // The 10 points above the 200 needed are dropped, not carried into level 2.
    EXPECT_EQ(profile.get(keys::Exp), 0);
    EXPECT_EQ(profile.get(keys::Gem), 15);
    EXPECT_EQ(home().gemreward, 10);
    EXPECT_EQ(text("Canvas/Panel_Home/LevelCard/Star/LevelPlayer"), "2");
    EXPECT_EQ(text("Canvas/Panel_Home/LevelCard/Bar/TxtExp"), "0/300");
    EXPECT_FLOAT_EQ(bar(), 0);
    // The profile has its 15 gems at once, but the counter's text runs up to them over time.
    seconds(1.1f);
    EXPECT_EQ(text("Canvas/TopBar/GemCounter/Gem"), "15");
}

TEST_F(Home, LeavingLevelTenGivesItsCharacterAndNoGems) {
    profile.set(keys::LevelPlayer, 10);
    profile.set(keys::Exp, 5000);
    to_menu();
    EXPECT_EQ(profile.get(keys::Human(3)), 1);
    EXPECT_EQ(profile.get(keys::Gem), 0);
    // For a character reward gemreward is 1 although no gems are added, so it can't be read as a
    // gem amount alone.
    EXPECT_EQ(home().gemreward, 1);
    EXPECT_EQ(profile.get(keys::LevelPlayer), 11);
}

TEST_F(Home, ALevelPastTheRewardTableStillGoesUpWithoutAReward) {
    profile.set(keys::LevelPlayer, 21);
    profile.set(keys::Exp, 100000);
    to_menu();
    EXPECT_EQ(profile.get(keys::LevelPlayer), 22);
    EXPECT_EQ(profile.get(keys::Gem), 0);
    EXPECT_EQ(home().gemreward, -1);
}

TEST_F(Home, TheSpinsExperienceIsCheckedAgainOnRequest) {
    to_menu();
    // Exactly 200 points are enough at level 1.
    profile.set(keys::Exp, 200);
    home().CheckExp();
    EXPECT_EQ(profile.get(keys::LevelPlayer), 2);
    EXPECT_EQ(home().gemreward, 10);
    // The first check spent the experience, so the second finds too little and puts gemreward back
    // to -1.
    home().CheckExp();
    EXPECT_EQ(home().gemreward, -1);
}
