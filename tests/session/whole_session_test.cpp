// A whole session as a player plays it, by taps: launch into the menu, a battle of three rounds with the
// lobby between them, the final on the survival map, the champion's payout, and home to the menu.
#include <gtest/gtest.h>

#include "engine/ui/ui_test_driver.hpp"
#include "game/race/AutopilotRoute.hpp"
#include "support/game_fixture.hpp"

namespace knockabout::test {

class WholeSession : public GameFixture {
protected:
    bool shown(const std::string& path) {
        ka::Object* o = game->world().find(path);
        return o && o->active_in_hierarchy();
    }
    bool tap(const std::string& path) { return ka::ui_test::tap(game->world(), path); }
    // Steps until the condition holds or the game seconds run out.
    template <class F>
    bool run_until(F condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !condition(); ++i) frames(1);
        return condition();
    }
};

TEST_F(WholeSession, FromTheMenuThroughThreeRoundsToTheChampionsPayoutAndBack) {
    seed = 4;
    launch();
    // Every race map the battle opens is steered by the autopilot, as a thumb would steer it.
    game->scenes().on_loaded([this](const ka::SceneEntry&, const ka::LoadReport&) {
        if (auto* route = game->world().find_component<AutopilotRoute>()) route->engage();
    });
    ASSERT_TRUE(run_until([&] { return scene() == "Menu"; }, 10));
    frames(2);
    if (shown("Canvas/Dailyreward")) {
        ASSERT_TRUE(tap("Canvas/Dailyreward/Card/Close"));
    }
    const int gems_before = profile.get(keys::Gem);
    ASSERT_TRUE(tap("Canvas/Panel_Home/BattleButton"));

    // Round 0 on a battle map, the lobby, round 1 on another, the lobby, the final on map 11.
    std::vector<std::string> maps;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(run_until([&] { return scene().rfind("Map", 0) == 0; }, 60)) << "round " << round;
        maps.push_back(scene());
        EXPECT_EQ(profile.get(keys::Round), round);
        ASSERT_TRUE(run_until([&] { return scene() == "Floating"; }, 300)) << maps.back() << " was never decided";
    }
    EXPECT_NE(maps[0], maps[1]);
    EXPECT_EQ(maps[2], "Map11");

    // The champion results: paid the moment the screen is built.
    ASSERT_TRUE(run_until([&] { return shown("Canvas/BtnPlayerEndGame"); }, 30));
    const int champion = profile.get(keys::Champion(0));
    EXPECT_GE(champion, 0);
    EXPECT_LT(champion, 8);
    const bool won = profile.get(keys::Win) == 1;
    EXPECT_EQ(won, champion == profile.get(keys::IndexPlayer));
    EXPECT_EQ(profile.get(keys::Cup), won ? 30 : 20);
    EXPECT_GE(profile.get(keys::Gem) - gems_before, won ? 20 : 10);

    ASSERT_TRUE(tap("Canvas/BtnPlayerEndGame"));
    frames(60);
    ASSERT_TRUE(tap("Canvas/uichampion/Home"));
    EXPECT_TRUE(run_until([&] { return scene() == "Menu"; }, 15));
}

}  // namespace knockabout::test
