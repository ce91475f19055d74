// The results screens: who stands where, the payouts, the map unlock, the level rewards, the rating
// prompt, the champion's hand-over to the player and the doubled payout.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/ui/label3d.hpp"
#include "game/bots/AI.hpp"
#include "lobby/lobby_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {
// Opens the lobby on a profile prepared as a race would leave it, runs some frames and compares
// the outcome in three places: figures in the scene, saved profile values and texts on the canvas.
// open_select leads to the podium or the champion stage with the select-mode payout, open_battle
// to the champion or the elimination results. Starting balances are written before the scene
// opens, because the payout follows within its first frames. Buttons are tapped by path, and timed
// steps are checked by counting frames at 60 a second.
const char* kSpots[] = {"select_mode/First/Spot_1", "select_mode/Second/Spot_2", "select_mode/ChampionBox3/Spot_3"};
const char* kStage = "champion/ChampionBox/Poschampion";
}  // namespace

TEST_F(Lobby, SelectModeResultsStageThePlacesAndPayOut) {
    struct Case {
        const char* what;
        int win, places, map;
        bool stage;        // the champion stage, not the podium
        int on_podium;     // figures on the podium
        bool third_box;
        int gems, exp, cups;
        bool next_map;
    };
    // A win with one place goes to the champion stage, and on map 11 so does a win with three
    // places and even a loss; the loss gets no effect there. Each win pays 5 gems, 100 experience
    // and 10 cups and offers the next map, while a loss pays the experience alone.
    const Case cases[] = {
        {"second place", 1, 2, 4, false, 2, false, 5, 100, 10, true},
        {"first place", 1, 1, 4, true, 0, true, 5, 100, 10, true},
        {"a loss on map 5", 0, 3, 5, false, 3, true, 0, 100, 0, false},
        {"a win on the survival map", 1, 3, 11, true, 0, true, 5, 100, 10, true},
        {"a loss on the survival map", 0, 1, 11, true, 0, true, 0, 100, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the saved values, so the payout of one case cannot add to the next.
        store = {};
        // Slots 3, 6 and 1 finished first, second and third; the player is slot 6 with character 12.
        write_roster(8, {}, 6);
        // write_roster gave slot 6 character (6 * 7) % 40 = 2. Roster and chosen character are
        // both set to 12 here, so the stage figure's index is the same whichever of the two it is
        // built from.
        profile.set(keys::IndexHuman(6), 12);
        profile.set(keys::ChooseCharacters, 12);
        profile.set(keys::Champion(0), c.places == 1 ? 6 : 3);
        profile.set(keys::Champion(1), 6);
        profile.set(keys::Champion(2), 1);
        profile.set(keys::Gem, 50);
        profile.set(keys::LevelPlayer, 10);
        open_select(c.win, c.places, c.map);
        frames(2);
        EXPECT_EQ(shown("champion"), c.stage);
        EXPECT_EQ(shown("efectChampion"), c.stage && c.win == 1);
        EXPECT_EQ(shown("select_mode"), !c.stage);
        EXPECT_TRUE(shown("Canvas/UIselect_mode"));
        if (!c.stage) {
            EXPECT_EQ(shown("select_mode/ChampionBox3"), c.third_box);
        }
        int standing = 0;
        // Counts the figures over all three spots. When the champion stage is used the spots must
        // be empty, so the total is 0 and the checks inside are skipped.
        for (int k = 0; k < 3; ++k) {
            const auto on = figures_on(find(kSpots[k]));
            standing += static_cast<int>(on.size());
            if (on.empty()) continue;
            // Follows the same chain the podium has to: place to slot through Champion, then slot
            // to character through IndexHuman.
            const int slot = profile.get(keys::Champion(k));
            EXPECT_EQ(character_index(on[0]), profile.get(keys::IndexHuman(slot))) << "place " << k;
            const float scale = k == 2 && c.win == 1 ? 4.f : 5.f;
            EXPECT_FLOAT_EQ(on[0]->transform.local_scale().x, scale) << "place " << k;
            EXPECT_FALSE(on[0]->get<AI>()->Name->object().active_self());
        }
        EXPECT_EQ(standing, c.on_podium);
        if (c.stage) {
            ASSERT_EQ(figures_on(find(kStage)).size(), 1u);
            // The stage holds a single figure, and it must be the very object HumanEndGame points
            // to.
            ASSERT_EQ(figures_on(find(kStage))[0], lobby->HumanEndGame);
            EXPECT_EQ(character_index(lobby->HumanEndGame), 12);
            EXPECT_FLOAT_EQ(lobby->HumanEndGame->transform.local_scale().x, 5);
        }
        // The balance starts at 50, so a win must leave 55: the payout is added, not written over.
        // The texts below show the payout alone, "+5".
        EXPECT_EQ(profile.get(keys::Gem), 50 + c.gems);
        EXPECT_EQ(profile.get(keys::Exp), c.exp);
        EXPECT_EQ(profile.get(keys::Cup), c.cups);
        EXPECT_EQ(text(lobby->GemSelect), "+" + std::to_string(c.gems));
        EXPECT_EQ(text(lobby->ExpSelect), "+" + std::to_string(c.exp));
        EXPECT_EQ(text(lobby->CupSelect), "+" + std::to_string(c.cups));
        EXPECT_EQ(shown("Canvas/UIselect_mode/Panel/BtnNextLevel"), c.next_map);
        EXPECT_TRUE(shown("Canvas/UIselect_mode/Panel/btNClaim"));
    }
}

TEST_F(Lobby, AWinOnTheNewestMapUnlocksOneMore) {
    struct Case {
        int unlocked, map, win, after;
    };
    // With n maps unlocked the newest one is map n + 1. Winning map 6 with 5 unlocked gives 6,
    // while winning map 4 leaves 5. The count stops at 10, so a win on map 11 with 10 unlocked
    // changes nothing.
    const Case cases[] = {
        {1, 2, 1, 2},    // the newest of one map
        {5, 6, 1, 6},    // the newest of five
        {5, 4, 1, 5},    // an older map
        {5, 6, 0, 5},    // a loss on the newest
        {9, 10, 1, 10},  // the last one to unlock
        {10, 11, 1, 10}, // all ten unlocked already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked) + ", map " + std::to_string(c.map));
        store = {};
        profile.set(keys::ListMapSelect, c.unlocked);
        open_select(c.win, 2, c.map);
        frames(1);
        EXPECT_EQ(profile.get(keys::ListMapSelect), c.after);
    }
}

TEST_F(Lobby, TheRatingPromptComesWithTheFifthCountedWinAndEveryWinAfterUntilRated) {
    struct Case {
        int before, rated, after;
        bool prompt;
    };
    // The count stops at 5 and the prompt needs a win that finds or brings it there: 4 becomes 5
    // and prompts, 5 stays 5 and prompts again. A rated profile still counts, 1 to 2, but is not
    // prompted.
    const Case cases[] = {
        {3, 0, 4, false}, {4, 0, 5, true}, {5, 0, 5, true}, {5, 1, 5, false}, {1, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("TotalWinRate " + std::to_string(c.before) + ", rated " + std::to_string(c.rated));
        store = {};
        profile.set(keys::TotalWinRate, c.before);
        profile.set(keys::Rate5Star, c.rated);
        open_select(1, 3, 3);
        frames(1);
        EXPECT_EQ(profile.get(keys::TotalWinRate), c.after);
        EXPECT_EQ(shown("Canvas/RatePannel"), c.prompt);
    }
    // Until the settings own its buttons, both close it.
    store = {};
    profile.set(keys::TotalWinRate, 4);
    open_select(1, 3, 3);
    frames(2);
    ASSERT_TRUE(shown("Canvas/RatePannel"));
    EXPECT_TRUE(tap("Canvas/RatePannel/Card/Later"));
    EXPECT_FALSE(shown("Canvas/RatePannel"));
    // Later closes the panel without marking the profile as rated, so by the cases above another
    // win brings the prompt back.
    EXPECT_EQ(profile.get(keys::Rate5Star), 0);
}

TEST_F(Lobby, ALossDoesNotCountTowardsTheRatingPrompt) {
    // One short of the prompt, so a loss that was counted by mistake would show the panel.
    profile.set(keys::TotalWinRate, 4);
    open_select(0, 3, 3);
    frames(1);
    EXPECT_EQ(profile.get(keys::TotalWinRate), 4);
    EXPECT_FALSE(shown("Canvas/RatePannel"));
}

TEST_F(Lobby, TheChampionStandsWithNameAndFlagAndThePayoutDependsOnWhoWon) {
    struct Case {
        int win, gems, exp, cups, rate_after;
    };
    // The final pays 20 gems, 300 experience and 30 cups when the player won it, and 10, 200 and
    // 20 when another racer did. Only the player's own win counts towards the rating.
    for (const Case& c : {Case{1, 20, 300, 30, 1}, Case{0, 10, 200, 20, 0}}) {
        SCOPED_TRACE(c.win ? "the player won" : "another won");
        store = {};
        write_roster(8, {}, 2);
        profile.set(keys::Champion(0), c.win ? 2 : 5);
        // At level 1 the 300 experience would pass the threshold of 200 and be reset to 0. Level
        // 10 keeps it below the threshold, so Exp still shows the payout.
        profile.set(keys::LevelPlayer, 10);
        open_battle(2, 11);
        profile.set(keys::Win, c.win);  // written by write_roster for the qualifiers; the final sets it itself
        frames(1);
        EXPECT_FALSE(shown("random_mode"));
        EXPECT_TRUE(shown("champion"));
        EXPECT_TRUE(shown("efectChampion"));
        EXPECT_FALSE(shown("Canvas/uichampion"));
        // Slot 2 carries character 14 and slot 5 character 35, so the figure's index tells which
        // of the two was staged.
        const int w = c.win ? 2 : 5;
        ASSERT_NE(lobby->HumanEndGame, nullptr);
        EXPECT_EQ(character_index(lobby->HumanEndGame), character_of(w));
        ka::Label3D* name = lobby->HumanEndGame->get<AI>()->Name;
        EXPECT_EQ(name->text, "Racer" + std::to_string(w));
        EXPECT_TRUE(name->active_and_enabled());
        EXPECT_EQ(profile.get(keys::Gem), c.gems);
        EXPECT_EQ(profile.get(keys::Exp), c.exp);
        EXPECT_EQ(profile.get(keys::Cup), c.cups);
        EXPECT_EQ(text(lobby->GemChampion), "+" + std::to_string(c.gems));
        EXPECT_EQ(text(lobby->ExpChampion), "+" + std::to_string(c.exp));
        EXPECT_EQ(profile.get(keys::TotalWinRate), c.rate_after);
        // With the frame above this makes 119, just short of two seconds; the four that follow
        // pass the 120 at which the button is expected.
        frames(118);
        EXPECT_FALSE(shown("Canvas/BtnPlayerEndGame"));
        frames(4);
        EXPECT_TRUE(shown("Canvas/BtnPlayerEndGame"));
    }
}

TEST_F(Lobby, TheRewardsButtonSinksTheChampionAndRaisesThePlayer) {
    write_roster(8, {}, 2);
    profile.set(keys::Champion(0), 5);
    // Differs from the champion's character, which is 35 for slot 5, so the swap of figures can be
    // told by index.
    profile.set(keys::ChooseCharacters, 26);
    profile.set(keys::LevelPlayer, 10);
    open_battle(2, 11);
    profile.set(keys::Win, 0);
    // Past the two seconds after which the rewards button appears; a tap before that would find it
    // hidden.
    frames(125);
    // HumanEndGame is pointed at the player's figure later on. The handle keeps following the
    // champion and turns false once that object is destroyed, which a raw pointer could not show.
    ka::Handle<ka::Object> champion(lobby->HumanEndGame);
    ASSERT_TRUE(tap("Canvas/BtnPlayerEndGame"));
    EXPECT_FALSE(shown("Canvas/BtnPlayerEndGame"));
    frames(30);
    EXPECT_TRUE(champion);  // still sinking
    EXPECT_LT(lobby->ChampionBox->transform.position().y, -1);
    // The champion goes only after the box has sunk. By then the rewards panel is up and the
    // player's figure has taken its place, at scale 9 and with its name hidden.
    ASSERT_TRUE(run_until([&] { return !champion; }, 1));
    EXPECT_TRUE(shown("Canvas/uichampion"));
    ASSERT_NE(lobby->HumanEndGame, nullptr);
    EXPECT_EQ(character_index(lobby->HumanEndGame), 26);
    EXPECT_FLOAT_EQ(lobby->HumanEndGame->transform.local_scale().x, 9);
    EXPECT_FALSE(lobby->HumanEndGame->get<AI>()->Name->object().active_self());
    // Gives the box time to finish rising to its resting place before the position is compared.
    frames(70);
    const ka::vec3 box = lobby->ChampionBox->transform.position();
    EXPECT_NEAR(box.x, -4.5f, 1e-4);
    EXPECT_NEAR(box.y, -2.5f, 1e-4);
    EXPECT_NEAR(box.z, 5.f, 1e-4);
    // The player rode up with the box and stands on it.
    EXPECT_NEAR(lobby->HumanEndGame->transform.position().y, -2.5f, 0.3f);
}

TEST_F(Lobby, DoublingAChampionPayoutPaysGemsAndExperienceOnceMore) {
    write_roster(8, {}, 2);
    profile.set(keys::Champion(0), 2);
    // High enough that neither 300 nor the doubled 600 experience raises the level, which would
    // reset Exp and add a level reward to the gems.
    profile.set(keys::LevelPlayer, 30);
    open_battle(2, 11);
    profile.set(keys::Win, 1);
    frames(125);
    ASSERT_TRUE(tap("Canvas/BtnPlayerEndGame"));
    frames(70);
    ASSERT_TRUE(shown("Canvas/uichampion/Panel/ClaimChampion"));
    ASSERT_EQ(profile.get(keys::Gem), 20);

    // A video closed early pays nothing and the button stays for another try.
    adverts->script({false, "Sponsor"});
    ka::LogCapture log;
    ASSERT_TRUE(tap("Canvas/uichampion/Panel/ClaimChampion"));
    frames(2);
    EXPECT_TRUE(log.contains("Closed rewarded from: Sponsor -> Completed False"));
    EXPECT_EQ(profile.get(keys::Gem), 20);
    EXPECT_TRUE(shown("Canvas/uichampion/Panel/ClaimChampion"));

    ASSERT_TRUE(tap("Canvas/uichampion/Panel/ClaimChampion"));
    // The result is ignored on purpose; what counts is that the tap starts no further video and
    // pays nothing more. The two shows counted below are the closed one and the completed one.
    tap("Canvas/uichampion/Panel/ClaimChampion");  // a second tap while the video plays
    frames(2);
    EXPECT_TRUE(log.contains("Closed rewarded from: Knockabout -> Completed True"));
    EXPECT_EQ(adverts->shows(), 2);
    EXPECT_EQ(profile.get(keys::Gem), 40);
    EXPECT_EQ(profile.get(keys::Exp), 600);
    // Cups are not doubled: gems go from 20 to 40 and experience from 300 to 600, but cups stay at
    // 30.
    EXPECT_EQ(profile.get(keys::Cup), 30);
    EXPECT_EQ(text(lobby->GemChampion), "+40");
    EXPECT_EQ(text(lobby->ExpChampion), "+600");
    EXPECT_FALSE(shown("Canvas/uichampion/Panel/ClaimChampion"));
}

TEST_F(Lobby, DoublingASelectModePayoutShowsOnTheSelectTextsAndMayRaiseTheLevel) {
    profile.set(keys::Exp, 50);  // 150 after the payout, 250 after doubling: past the 200 of level 1
    open_select(1, 2, 3);
    frames(2);
    EXPECT_EQ(profile.get(keys::LevelPlayer), 1);  // no level check on a select-mode screen
    ASSERT_TRUE(tap("Canvas/UIselect_mode/Panel/ClaimSelectMode"));
    frames(2);
    EXPECT_EQ(text(lobby->GemSelect), "+10");
    EXPECT_EQ(text(lobby->ExpSelect), "+200");
    EXPECT_EQ(profile.get(keys::LevelPlayer), 2);
    // The 250 experience passes the 200 of level 1, and the 50 left over is discarded, not carried
    // to level 2.
    EXPECT_EQ(profile.get(keys::Exp), 0);
    // 5 from the payout, 5 from doubling it and 10 for leaving level 1.
    EXPECT_EQ(profile.get(keys::Gem), 5 + 5 + 10);
    EXPECT_EQ(text(lobby->GemChampion), "+20");  // the level reward is told on the champion gem text
    EXPECT_FALSE(shown("Canvas/UIselect_mode/Panel/ClaimSelectMode"));
}

TEST_F(Lobby, AVideoThatEndsAfterTheLobbyWasLeftPaysNothing) {
    open_select(1, 2, 3);
    frames(2);
    ASSERT_TRUE(tap("Canvas/UIselect_mode/Panel/ClaimSelectMode"));
    // Leaves the lobby while the video is still playing. The three frames give it time to end, and
    // the 5 gems are the payout made on arrival, without the doubling.
    ASSERT_TRUE(game->open("1"));
    frames(3);
    EXPECT_EQ(profile.get(keys::Gem), 5);
}

TEST_F(Lobby, LevelChecksOnResultsScreensPayTheLevelReward) {
    struct Case {
        const char* what;
        int level, exp_before;
        int gems_after;     // payout 0 (eliminated in round 0) plus the level reward
        const char* gem_text;
        int showcase;       // -1 none
    };
    // Elimination in round 0 pays 100 experience and no gems, so 150 becomes 250 and passes the
    // 200 of level 1, and the "+10" is purely the level reward. Levels 5 and 20 give a character
    // and a showcase in place of gems.
    const Case cases[] = {
        {"250 of 200 at level 1", 1, 150, 10, "+10", -1},
        {"leaving level 5", 5, 550, 0, "+0", 0},
        {"leaving level 20", 20, 2050, 0, "+0", 3},
        {"short of the threshold", 3, 200, 0, "+0", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = {};
        std::vector<int> others;
        for (int j = 1; j < 32; ++j) others.push_back(j);
        write_roster(32, others, 0);  // only the player in slot 0 did not qualify
        profile.set(keys::LevelPlayer, c.level);
        profile.set(keys::Exp, c.exp_before);
        open_battle(0);
        ASSERT_TRUE(run_until([&] { return shown("Canvas/uichampion"); }, 30));
        // Reads the threshold from the lobby's own table, so the expected level follows that table
        // if its numbers change. The 100 is the experience paid for the elimination.
        const bool up = c.exp_before + 100 >= lobby->listUplevel[static_cast<std::size_t>(c.level)];
        EXPECT_EQ(profile.get(keys::LevelPlayer), up ? c.level + 1 : c.level);
        EXPECT_EQ(profile.get(keys::Exp), up ? 0 : c.exp_before + 100);
        EXPECT_EQ(profile.get(keys::Gem), c.gems_after);
        EXPECT_EQ(text(lobby->GemChampion), c.gem_text);
        EXPECT_EQ(text(lobby->txtLevel), std::to_string(profile.get(keys::LevelPlayer)));
        if (c.showcase < 0) continue;
        const std::string path = "Canvas/Showcases/Reward_" + std::to_string(c.showcase);
        // Showcase 0 belongs to character 1 and showcase 3 to character 6, the two that occur in
        // the cases.
        EXPECT_EQ(profile.get(keys::Human(c.showcase == 0 ? 1 : 6)), 1);
        EXPECT_TRUE(shown(path));
        // The showcase is up for about three seconds: still there after 175 frames, destroyed and
        // not merely hidden by 185.
        frames(175);
        EXPECT_TRUE(shown(path));
        frames(10);
        EXPECT_EQ(find(path), nullptr);
    }
}

TEST_F(Lobby, QualifyingInRoundOneChecksTheLevelOnArrival) {
    write_roster(16, {0, 1, 2, 3, 4, 5, 6, 7}, 0);
    // Above the 200 of level 1, so the check on arrival raises the level once. The 10 gems are its
    // reward alone, as qualifying adds none.
    profile.set(keys::Exp, 300);
    open_battle(1);
    frames(1);
    EXPECT_EQ(profile.get(keys::LevelPlayer), 2);
    EXPECT_EQ(profile.get(keys::Gem), 10);
    EXPECT_EQ(text(lobby->txtLevel), "2");
}

TEST_F(Lobby, LeavingTheSceneOrPausingTheAppChecksTheLevel) {
    profile.set(keys::TimeGiftOnLine, 300.f);
    open_select(0, 3, 3);
    frames(60);
    // Replaces the experience the loss paid on arrival, so the pause finds a known 250 against the
    // threshold of 200.
    profile.set(keys::Exp, 250);
    game->pause(true);
    EXPECT_EQ(profile.get(keys::LevelPlayer), 2);
    // The 60 frames run off one second of the 300.
    EXPECT_NEAR(profile.get(keys::TimeGiftOnLine), 299, 0.05);  // and the countdowns are saved
    game->pause(false);
    // The first check set the experience back to 0, so it is filled again for the check made on
    // leaving.
    profile.set(keys::Exp, 300);
    ASSERT_TRUE(tap("Canvas/UIselect_mode/Home"));
    ASSERT_TRUE(run_until([&] { return scene() == "Menu"; }, 3));
    EXPECT_EQ(profile.get(keys::LevelPlayer), 3);
    EXPECT_EQ(profile.get(keys::Gem), 20);  // 10 for leaving each of levels 1 and 2
}
