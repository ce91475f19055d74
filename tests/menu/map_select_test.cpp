// Into a race from the menu: select mode on an unlocked map, battle on a random one, the loading bar,
// one load per visit and the countdowns handed to the race.
#include <gmock/gmock.h>

#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "menu/menu_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

class MapSelect : public MenuFixture {
protected:
    // Map buttons start at 2, so a count of 3 opens maps 2, 3 and 4. The ASSERT lines leave this
    // helper only, so after a failure here the calling test still runs on.
    void open_selection(int unlocked) {
        profile.set(keys::ADAY, "12/23/2026");
        profile.set(keys::ListMapSelect, unlocked);
        to_menu();
        ASSERT_TRUE(tap("Canvas/Panel_Home/SelectButton"));
        frames(1);
        ASSERT_TRUE(shown("Canvas/SelectMap"));
    }
};

TEST_F(MapSelect, ThreeUnlockedMapsAreUncoveredAndOnlyThoseLoad) {
    open_selection(3);
    EXPECT_EQ(profile.get(keys::GamePlay), 0);
    EXPECT_EQ(profile.get(keys::Round), 0);
    for (int map = 2; map <= 11; ++map) EXPECT_EQ(shown(map_button(map) + "/Cover"), map > 4) << map;

    EXPECT_FALSE(tap(map_button(5)));  // the cover takes the tap
    frames(1);
    EXPECT_FALSE(shown("Canvas/Loading"));
    EXPECT_TRUE(tap(map_button(4)));
    EXPECT_TRUE(shown("Canvas/Loading"));
    EXPECT_EQ(profile.get(keys::MapChange), 4);
    // 2.2 seconds are 132 frames, a little past the end of the load, which falls between 1.8 and 2
    // seconds.
    seconds(2.2f);
    EXPECT_EQ(scene(), "Map4");
}

TEST_F(MapSelect, ASecondMapTapDuringALoadDoesNothing) {
    open_selection(3);
    ASSERT_TRUE(tap(map_button(2)));
    frames(10);
    EXPECT_FALSE(tap(map_button(3)));  // the loading overlay covers the map buttons
    menu().Select_Map(3);               // and a request that gets through is ignored
    EXPECT_EQ(profile.get(keys::MapChange), 2);
    seconds(2.2f);
    EXPECT_EQ(scene(), "Map2");
}

TEST_F(MapSelect, TheLoadingBarReachesItsEndAfterAboutTwoSecondsAndHandsTheCountdownsOver) {
    open_selection(1);
    // Read before the tap, because the gift countdown goes on running during the load and is saved
    // with that time taken off.
    const float gift_before = menu().timeToDisplay;
    ASSERT_TRUE(tap(map_button(2)));
    auto& bar = *find("Canvas/Loading/LoadingImage")->get<ka::Image>();
    auto& percent = *find("Canvas/Loading/txtloading")->get<ka::Text>();
    seconds(1.0f);
    EXPECT_NEAR(bar.fill_amount(), 0.5f, 0.02f);
    // The cast cuts the fraction off, so a fill of 0.509 reads 50%.
    EXPECT_EQ(percent.text, std::to_string(static_cast<int>(bar.fill_amount() * 100)) + "%");
    EXPECT_EQ(scene(), "Menu");
    seconds(0.8f);
    EXPECT_EQ(scene(), "Menu");  // 1.8 s: not yet at 0.95
    seconds(0.2f);
    EXPECT_EQ(scene(), "Map2");
    // The load ends near the 2 second mark, and the 0.2 seconds allowed on either side cover the
    // frames around it.
    EXPECT_LT(profile.get(keys::TimeGiftOnLine), gift_before - 1.8f);
    EXPECT_GT(profile.get(keys::TimeGiftOnLine), gift_before - 2.2f);
}

TEST_F(MapSelect, TheBattleButtonStartsRoundZeroOnAMapFromTwoToTen) {
    // Several seeds give the random choice several chances to leave its range; each pass is a
    // fresh launch on the same profile.
    for (std::uint64_t s : {1u, 2u, 3u, 4u, 5u}) {
        seed = s;
        profile.set(keys::ADAY, "12/23/2026");
        to_menu();
        // Clearing after the launch leaves the battle button's click as the one counted.
        game->audio().clear_journal();
        ASSERT_TRUE(tap("Canvas/Panel_Home/BattleButton"));
        EXPECT_EQ(clicks(), 1);
        const int map = profile.get(keys::Map);
        EXPECT_GE(map, 2);
        EXPECT_LE(map, 10);
        EXPECT_EQ(profile.get(keys::GamePlay), 1);
        EXPECT_EQ(profile.get(keys::Round), 0);
        EXPECT_EQ(profile.get(keys::MapChange), map);
        EXPECT_TRUE(shown("Canvas/Loading"));
    }
    // Earlier passes are cut short by the next launch, so this load, from the last seed, is the
    // one that runs to its end.
    seconds(2.2f);
    EXPECT_EQ(scene(), "Map" + std::to_string(profile.get(keys::Map)));
}

TEST_F(MapSelect, MoreUnlockedMapsThanCoversUncoversThemAllAndSaysSo) {
    // The capture has to exist before the menu opens, or the message could be written before
    // anything listens.
    ka::LogCapture log;
    open_selection(12);
    // Twelve unlocked maps would reach up to map 13, but the covers end at map 11.
    for (int map = 2; map <= 11; ++map) EXPECT_FALSE(shown(map_button(map) + "/Cover")) << map;
    EXPECT_TRUE(log.contains("12 unlocked maps"));
}

TEST_F(MapSelect, EachMapButtonShowsItsCourseName) {
    open_selection(1);
    EXPECT_EQ(find(map_button(2) + "/Name")->get<ka::Text>()->text, "Hammer Hill");
    ASSERT_TRUE(tap("Canvas/SelectMap/Card/Close"));
    frames(1);
    EXPECT_FALSE(shown("Canvas/SelectMap"));
}
