// The race referee: quotas by mode and round, places and champions, popups and sounds, the hand-over.
#include "game/race/CanvasGamePlayManager.hpp"

#include <gtest/gtest.h>

#include "support/game_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {

// Drives the referee through its public calls on a bare canvas, with no racers or course: tests
// report finishes and deaths themselves. Each test starts with open_race, which launches the game
// for a mode, round and map and wires the popups and the counter. The test then calls FinishLine,
// Win or Death and reads the outcome from the profile, the counter text, the popups and the audio
// journal. Where a hand-over is due, seconds_until_lobby steps the game on and measures the wait.
class Referee : public GameFixture {
protected:
    CanvasGamePlayManager* ref = nullptr;
    // Set by open_race; they hold no usable value before it.
    ka::Object *popupFinish, *popupQualified, *popupeliminated, *popupEndGame, *boxStop, *boxChampion;
    ka::Text* count = nullptr;

    // A race map with only the referee and its HUD, opened for the given mode.
    void open_race(int game_play, int round, int map_change, int index_player = 3) {
        // Mode, round and map go into the profile before launch, because the quota and the counter
        // text follow from them.
        profile.set(keys::ISGAMESTART, 1);
        profile.set(keys::GamePlay, game_play);
        profile.set(keys::Round, round);
        profile.set(keys::MapChange, map_change);
        profile.set(keys::IndexPlayer, index_player);
        launch(kNoon, ka::DependencyStatus::Available, "");
        auto& w = game->world();
        game->builder().instantiate(ka::PrefabRef{"AudioSoundManager"});
        ka::Object& canvas = w.create("Canvas");
        // Each popup starts hidden, so a test that finds one active knows the referee showed it.
        auto popup = [&](const char* name) {
            ka::Object& o = w.create(name, &canvas);
            o.set_active(false);
            return &o;
        };
        popupFinish = popup("popupFinish");
        popupQualified = popup("popupQualified");
        popupeliminated = popup("popupeliminated");
        popupEndGame = popup("popupEndGame");
        boxStop = popup("BoxStop");
        boxChampion = popup("BoxChamPion");
        count = &w.create("Count", &canvas).add<ka::Text>();
        // The references are assigned before bring_to_life and the first frame, so the referee has
        // its whole HUD by the time it runs.
        auto& r = canvas.add<CanvasGamePlayManager>();
        r.TxtCountFinish = count;
        r.popupFinish = popupFinish;
        r.popupQualified = popupQualified;
        r.popupeliminated = popupeliminated;
        r.popupEndGame = popupEndGame;
        r.BoxStop = boxStop;
        r.BoxChamPion = boxChampion;
        w.bring_to_life(canvas);
        ref = &r;
        // One frame lets the referee write its opening count. The journal is cleared after it, so
        // sounds() lists only what the test itself causes. That frame also takes one kFrame off
        // the running countdowns.
        frames(1);
        game->audio().clear_journal();
    }
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& p : game->audio().journal()) out.emplace_back(p.clip);
        return out;
    }
    // Runs until the lobby opens; returns the seconds it took, or -1 after 30 s.
    double seconds_until_lobby() {
        // Counts from 1 because the scene is checked after the step: a lobby seen after 300 frames
        // gives 300 * kFrame. Callers allow two frames of slack, and the -1 of a timeout falls far
        // outside it.
        for (int f = 1; f <= 30 * 60; ++f) {
            frames(1);
            if (scene() == "Floating") return f * kFrame;
        }
        return -1;
    }
};

const std::string kClick = "sounds/click.wav", kWin = "sounds/win.wav", kLose = "sounds/lose.wav",
                  kFinish = "sounds/finish.wav";

}  // namespace

TEST_F(Referee, QuotaAndCountByModeAndRound) {
    struct Case {
        int game_play, round, map;
        const char* shown;
    };
    // The text reads current|target. Races count finishers up from 0 to 3, 16 or 8 places, while
    // map 11 counts survivors down from 8 to 1 in both modes and whatever the round, as rounds 2
    // and 7 show.
    for (const Case c : {Case{0, 0, 4, "0|3"}, Case{0, 0, 11, "8|1"}, Case{1, 0, 5, "0|16"}, Case{1, 1, 6, "0|8"},
                         Case{1, 2, 11, "8|1"}, Case{1, 7, 11, "8|1"}}) {
        open_race(c.game_play, c.round, c.map);
        EXPECT_EQ(count->text, c.shown) << c.game_play << "/" << c.round << "/" << c.map;
    }
}

TEST_F(Referee, SelectModePlayerFirst) {
    // The index differs from the default 3, so Champion(0) == 6 proves that Win stores the
    // player's own number.
    open_race(0, 0, 4, /*index_player=*/6);
    ref->Win();
    EXPECT_EQ(profile.get(keys::ONTOP1COUNTMODESELECT), 1);
    EXPECT_EQ(profile.get(keys::Champion(0)), 6);
    EXPECT_EQ(profile.get(keys::IndexFinishSelectMode), 1);
    EXPECT_EQ(profile.get(keys::Win), 1);
    EXPECT_TRUE(popupEndGame->active_self());
    EXPECT_TRUE(popupFinish->active_self());
    EXPECT_TRUE(boxStop->active_self());
    EXPECT_EQ(sounds(), std::vector<std::string>{kFinish});
    EXPECT_EQ(count->text, "1|3");
    // five seconds later the lobby opens
    EXPECT_NEAR(seconds_until_lobby(), 5.0, 2 * kFrame);
}

TEST_F(Referee, SelectModeThreeBotsFirst) {
    open_race(0, 0, 4);
    // The three bots take all three places without the player, so the third finish ends the race
    // as a loss. Racer 0 is a valid number here, and the champion slots keep the order of arrival:
    // 12, 0, 30.
    ref->FinishLine(12);
    ref->FinishLine(0);
    EXPECT_FALSE(popupeliminated->active_self());
    ref->FinishLine(30);
    EXPECT_EQ(profile.get(keys::Champion(0)), 12);
    EXPECT_EQ(profile.get(keys::Champion(1)), 0);
    EXPECT_EQ(profile.get(keys::Champion(2)), 30);
    EXPECT_EQ(profile.get(keys::IndexFinishSelectMode), 3);
    EXPECT_EQ(profile.get(keys::IndexHumanFinish(30)), 1);
    EXPECT_TRUE(popupEndGame->active_self());
    EXPECT_TRUE(popupeliminated->active_self());
    EXPECT_EQ(sounds(), std::vector<std::string>{kLose});
    EXPECT_EQ(profile.get(keys::Win), 0);
    EXPECT_NEAR(seconds_until_lobby(), 5.0, 2 * kFrame);
}

TEST_F(Referee, BattleRoundZeroPlayerTenthQualifiesWhenTheSixteenthFinishes) {
    // The player is number 20, clear of the bot numbers used below. Nine bots and the player make
    // 10 places; bots 9 to 13 bring it to 15, still one short, so neither the result popup nor a
    // sound has come yet.
    open_race(1, 0, 5, /*index_player=*/20);
    for (int s = 0; s < 9; ++s) ref->FinishLine(s);
    ref->Win();
    EXPECT_EQ(profile.get(keys::Win), 1);
    EXPECT_TRUE(popupEndGame->active_self());
    EXPECT_FALSE(popupQualified->active_self());
    EXPECT_TRUE(sounds().empty());
    for (int s = 9; s < 14; ++s) ref->FinishLine(s);
    EXPECT_FALSE(popupQualified->active_self());
    ref->FinishLine(14);  // the 16th place
    EXPECT_EQ(count->text, "16|16");
    EXPECT_TRUE(popupQualified->active_self());
    EXPECT_FALSE(popupeliminated->active_self());
    EXPECT_EQ(sounds(), std::vector<std::string>{kWin});
    ref->FinishLine(16);  // past the quota: no qualification, another hand-over
    EXPECT_EQ(profile.get(keys::IndexHumanFinish(16)), 0);
    EXPECT_EQ(count->text, "16|16");
    // Both the 16th finish and the late one ask for the lobby, so the load counter is compared
    // around the wait to show that only one load follows.
    const auto loads = game->scenes().loads_completed();
    EXPECT_NEAR(seconds_until_lobby(), 5.0, 2 * kFrame);
    EXPECT_EQ(game->scenes().loads_completed(), loads + 1);  // the lobby opened once
}

TEST_F(Referee, BattleRoundOnePlayerEighthIsQualifiedAtOnce) {
    open_race(1, 1, 6);
    // Seven bots come first, so the player's own Win takes the 8th and last place of this round.
    // The result shows inside that call, with the win clip alone and no finish clip.
    for (int s = 0; s < 7; ++s) ref->FinishLine(s);
    ref->Win();
    EXPECT_TRUE(popupQualified->active_self());
    EXPECT_EQ(sounds(), std::vector<std::string>{kWin});
    EXPECT_EQ(profile.get(keys::Win), 1);
    EXPECT_NEAR(seconds_until_lobby(), 5.0, 2 * kFrame);
}

TEST_F(Referee, SurvivalCountsDownToTheChampionBoxAndIgnoresLaterDeaths) {
    open_race(1, 2, 11);
    EXPECT_EQ(count->text, "8|1");
    // Six deaths take the count from 8 to 2, where the champion box is still hidden. The seventh
    // leaves one survivor, which opens the box and plays the finish clip; an eighth must not bring
    // the count to 0.
    for (int s = 0; s < 6; ++s) ref->Death(s);
    EXPECT_EQ(count->text, "2|1");
    EXPECT_FALSE(boxChampion->active_self());
    ref->Death(6);
    EXPECT_EQ(count->text, "1|1");
    EXPECT_TRUE(boxChampion->active_self());
    EXPECT_EQ(sounds(), std::vector<std::string>{kFinish});
    ref->Death(7);
    EXPECT_EQ(count->text, "1|1");
    EXPECT_NEAR(seconds_until_lobby(), 5.0, 2 * kFrame);
}

TEST_F(Referee, ThePlayersDeathInASurvivalRoundHandsOver) {
    open_race(0, 0, 11);
    // Seven racers remain, far from the target of 1, yet the lobby still comes after five seconds:
    // the player's death alone starts the hand-over.
    ref->Death(CanvasGamePlayManager::kPlayerMarker);
    EXPECT_EQ(count->text, "7|1");
    EXPECT_NEAR(seconds_until_lobby(), 5.0, 2 * kFrame);
}

TEST_F(Referee, PauseHoldsTheHandOverUntilPlayResumes) {
    open_race(0, 0, 4);
    ref->Win();
    frames(60);  // 1 s of the 5 s wait
    ref->_pause();
    // Far longer than the 4 s left of the wait, so a timer that ignored the pause would have
    // opened the lobby by now.
    frames(20 * 60);  // paused for 20 s: nothing moves
    EXPECT_NE(scene(), "Floating");
    ref->_play();
    EXPECT_NEAR(seconds_until_lobby(), 4.0, 2 * kFrame);
    // The finish clip comes from Win, and the two clicks from _pause and _play.
    EXPECT_EQ(sounds(), (std::vector<std::string>{kFinish, kClick, kClick}));
}

TEST_F(Referee, HomeButtonLeavesForTheStartUpSceneAndSavesTheCountdowns) {
    open_race(1, 0, 5);
    // Set after opening, so that the saved values can only come from the referee's running copies.
    ref->timeToDisplay = 123;
    ref->timeToSpin = 45;
    clock->advance(60);
    // Pausing first shows that leaving also restores the time scale. The profile is checked before
    // any frame runs, so Scene_Main has to save within the call.
    ref->_pause();
    ref->Scene_Main();
    EXPECT_FLOAT_EQ(game->world().time().scale, 1);
    EXPECT_FLOAT_EQ(profile.get(keys::TimeGiftOnLine), 123);
    EXPECT_FLOAT_EQ(profile.get(keys::TimeSpinOnLine), 45);
    EXPECT_EQ(profile.get(keys::_MINUTE), 1);
    frames(2);
    EXPECT_EQ(scene(), "Startup");
}

TEST_F(Referee, CountdownsRunDuringTheRaceAndStopWhilePaused) {
    // Stored before opening because the referee takes its starting value from the profile. The
    // frame inside open_race already counts, hence 100 - kFrame; sixty more frames take off one
    // second, and the 600 paused ones nothing.
    profile.set(keys::TimeGiftOnLine, 100);
    open_race(0, 0, 4);
    EXPECT_FLOAT_EQ(ref->timeToDisplay, 100 - kFrame);
    frames(60);
    EXPECT_NEAR(ref->timeToDisplay, 99 - kFrame, 1e-3);
    ref->_pause();
    frames(600);
    EXPECT_NEAR(ref->timeToDisplay, 99 - kFrame, 1e-3);
    game->pause(true);  // the app goes to the background: the copies are saved
    EXPECT_NEAR(profile.get(keys::TimeGiftOnLine), 99 - kFrame, 1e-3);
}
