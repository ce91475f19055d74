// A whole survival final on the hexagon tower, seeded: the field counts down from 8 as racers fall into the
// pit, the champion box opens when one is left, the last one standing is written as champion and the
// lobby opens five seconds later.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "game/bots/AI.hpp"
#include "game/race/AutopilotRoute.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "game/race/PlayerController.hpp"
#include "support/game_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

using SurvivalFinal = GameFixture;

TEST_F(SurvivalFinal, TheLastRacerStandingIsChampionAndTheLobbyFollows) {
    seed = 4;
    profile.set(keys::ISGAMESTART, 1);
    profile.set(keys::GamePlay, 1);
    profile.set(keys::Round, 2);
    profile.set(keys::MapChange, 11);
    profile.set(keys::IndexPlayer, 3);
    for (int s = 0; s < 8; ++s) {
        profile.set(keys::IndexHuman(s), 5 * s);
        profile.set(keys::IndexHumanName(s), "Racer " + std::to_string(s));
        profile.set(keys::IndexHumanflag(s), "fr");
    }
    launch(kNoon, ka::DependencyStatus::Available, "11");
    auto* ref = CanvasGamePlayManager::Instance;
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->TxtCountFinish->text, "8|1");
    EXPECT_EQ(game->world().find_components<AI>().size(), 7u);
    game->world().find_component<AutopilotRoute>()->engage();

    int last_count = 8;
    for (int f = 0; f < 60 * 60 && !ref->win; ++f) {
        frames(1);
        EXPECT_LE(ref->CountFinish, last_count);  // the field only ever shrinks
        last_count = ref->CountFinish;
        ASSERT_EQ(scene(), "Map11") << "the lobby opened before one racer was left";
    }
    ASSERT_TRUE(ref->win) << "the round was not decided within a minute";
    EXPECT_EQ(ref->CountFinish, 1);
    EXPECT_TRUE(ref->BoxChamPion->active_self());
    frames(30);  // the champion box reaches the last one standing wherever it is

    ka::Object* player = game->world().find("Player");
    int standing = -1;
    if (player->active_self()) standing = player->get<PlayerController>()->IndexHuman;
    for (const AI* bot : game->world().find_components<AI>())
        if (bot->object().active_in_hierarchy()) standing = bot->IndexHuman;
    ASSERT_GE(standing, 0);
    ASSERT_TRUE(store.has("Champion_0"));
    EXPECT_EQ(profile.get(keys::Champion(0)), standing);
    EXPECT_EQ(profile.get(keys::Win), standing == 3 ? 1 : 0);

    game->run_seconds(5.1, kFrame);
    EXPECT_EQ(scene(), "Floating");
}
