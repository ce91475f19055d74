// Between battle rounds: the roster carried over, the drops, the next round's map and the way out.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/log.hpp"
#include "engine/physics/body.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/bots/AI.hpp"
#include "lobby/lobby_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {

// Even slots from 0 up to but not including n: every_second(32) gives 0, 2, ... 30, so 16 racers
// qualify and each odd slot is out.
std::vector<int> every_second(int n) {
    std::vector<int> out;
    for (int j = 0; j < n; j += 2) out.push_back(j);
    return out;
}
// Slots 0 to n - 1 in order. Given to write_roster as the qualifiers, all(32) means nobody drops,
// and all(16) out of 32 means the upper half does. A negative n would turn into a huge size in the
// cast.
std::vector<int> all(int n) {
    std::vector<int> out(static_cast<std::size_t>(n));
    std::iota(out.begin(), out.end(), 0);
    return out;
}

}  // namespace

TEST_F(Lobby, TheQualifiersMoveIntoTheFirstSlotsInTheirOldOrder) {
    // player is a slot of the round just raced; player_after is its index in the qualified list.
    // In the second case slot 12 sits behind 1, 2, 3, 7 and 8, so the player becomes number 5.
    struct Case {
        const char* what;
        int round, racers;
        std::vector<int> qualified;
        int player, player_after;
    };
    const Case cases[] = {
        {"round 0, 16 of 32", 0, 32, every_second(32), 9 * 2, 9},
        {"round 1, 8 of 16", 1, 16, {1, 2, 3, 7, 8, 12, 14, 15}, 12, 5},
        {"round 0, the first slots qualify", 0, 32, all(16), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty store, so a 32-racer roster cannot leave entries behind
        // that the 16-racer case would then read.
        store = {};
        write_roster(c.racers, c.qualified, c.player);
        open_battle(c.round);
        for (std::size_t k = 0; k < c.qualified.size(); ++k) {
            const int old = c.qualified[k];
            const int now = static_cast<int>(k);
            // The expected values come from the old slot, not the new one. In the second case slot
            // 0 has to hold racer 1 with the flag "de" of an odd slot, and slot 3 has to hold
            // racer 7.
            EXPECT_EQ(profile.get(keys::IndexHuman(now)), character_of(old)) << "slot " << now;
            EXPECT_EQ(profile.get(keys::IndexHumanName(now)), "Racer" + std::to_string(old));
            EXPECT_EQ(profile.get(keys::IndexHumanflag(now)), old % 2 ? "de" : "fr");
        }
        EXPECT_EQ(profile.get(keys::IndexPlayer), c.player_after);
        EXPECT_EQ(lobby->countFinish, static_cast<int>(c.qualified.size()));
        EXPECT_EQ(lobby->Listextermination.size(), c.racers - c.qualified.size());
        // Every racer of the round stands on its own slot with its name, the rest of the field is hidden.
        for (int j = 0; j < 32; ++j) {
            // The field keeps the old numbering although the stored roster is already compacted,
            // hence character_of(j) below and not the racer that moved into slot j.
            ka::Object* figure = lobby->field()[static_cast<std::size_t>(j)];
            EXPECT_EQ(figure != nullptr, j < c.racers) << "slot " << j;
            EXPECT_EQ(shown("random_mode/Ground/Slot_" + std::to_string(j)), j < c.racers) << "slot " << j;
            if (figure) {
                EXPECT_EQ(character_index(figure), character_of(j)) << "slot " << j;
            }
        }
    }
}

// Slots 0, 4, 5, 6, 9, 10, 11 and 13 drop here. Tile 5 stands for the dropped ones and tile 7 for
// the qualifiers; the player in slot 2 qualifies.
TEST_F(Lobby, TheCountGoesDownOneDropAtATimeAndTheDroppedTilesFall) {
    write_roster(16, {1, 2, 3, 7, 8, 12, 14, 15}, 2);
    open_battle(1);
    frames(1);
    EXPECT_EQ(lobby->txtcountHuman->text, "16 restantes");
    ka::Object* tile5 = find("random_mode/Ground/Slot_5/Tile");
    ka::Object* tile7 = find("random_mode/Ground/Slot_7/Tile");
    // The height is taken before the first drop, as the fall is measured against it further down.
    const float start5 = tile5->transform.position().y;
    // Nothing drops in the first two seconds.
    frames(114);
    // 1 + 114 frames is about 1.9 seconds at 60 frames a second, just short of the first drop.
    EXPECT_EQ(lobby->txtcountHuman->text, "16 restantes");
    std::vector<std::string> counts;
    // The condition doubles as a recorder: it notes the text whenever it differs from the last one
    // noted. It does so before testing the count, so that "8 restantes" is still recorded in the
    // pass that ends the wait.
    ASSERT_TRUE(run_until([&] {
        if (counts.empty() || counts.back() != lobby->txtcountHuman->text) counts.push_back(lobby->txtcountHuman->text);
        return lobby->countHuman == 8;
    }, 15));
    const std::vector<std::string> expected = {"16 restantes", "15 restantes", "14 restantes", "13 restantes",
                                               "12 restantes", "11 restantes", "10 restantes", "9 restantes",
                                               "8 restantes"};
    EXPECT_EQ(counts, expected);
    // Half a second more lets tile 5 fall by over one unit, wherever it came in the order of
    // drops.
    frames(30);
    // Both flags matter: a kinematic body ignores gravity, and a free one without gravity would
    // hang in place.
    EXPECT_FALSE(tile5->get<ka::Body>()->is_kinematic());
    EXPECT_TRUE(tile5->get<ka::Body>()->use_gravity());
    EXPECT_LT(tile5->transform.position().y, start5 - 1);
    ASSERT_NE(tile5->get<ka::MeshRenderer>()->material().texture(), nullptr);
    EXPECT_EQ(tile5->get<ka::MeshRenderer>()->material().texture()->name, lobby->extermination);
    EXPECT_TRUE(tile7->get<ka::Body>()->is_kinematic());  // a qualifier's tile stays
    EXPECT_EQ(tile7->get<ka::MeshRenderer>()->material().texture(), nullptr);
}

TEST_F(Lobby, WhenEverybodyQualifiedTheNextRoundIsDrawnAfterTwoSeconds) {
    write_roster(32, all(32), 3);
    open_battle(0, 6);
    ASSERT_TRUE(lobby->Listextermination.empty());
    // 110 frames are about 1.83 seconds, and the 15 that follow make 2.08, so the two checks close
    // in on the two-second mark from both sides.
    frames(110);
    EXPECT_EQ(profile.get(keys::Map), 6);
    frames(15);
    EXPECT_NE(profile.get(keys::Map), 6);
    EXPECT_EQ(lobby->txtcountHuman->text, "32 restantes");
    EXPECT_EQ(profile.get(keys::TotalWinRate), 1);  // a qualified round counts a win
    EXPECT_FALSE(shown("Canvas/RatePannel"));
}

TEST_F(Lobby, NextRoundsNeverReplayTheMapAndTheFinalIsTheSurvivalMap) {
    for (int round : {0, 1}) {
        for (std::uint64_t s = 1; s <= 8; ++s) {
            SCOPED_TRACE("round " + std::to_string(round) + " seed " + std::to_string(s));
            store = {};
            seed = s;
            // Seeds 1 to 8 give played maps 3 to 10, so the draw has a different map to avoid with
            // each seed.
            const int played = 2 + static_cast<int>(s % 9);
            write_roster(round == 0 ? 32 : 16, all(round == 0 ? 32 : 16), 0);
            open_battle(round, played);
            // A draw that repeated the played map would look like no draw at all, so either
            // failure ends in this timeout.
            ASSERT_TRUE(run_until([&] { return profile.get(keys::Map) != played; }, 3));
            const int drawn = profile.get(keys::Map);
            // The range holds in round 1 too: the first value drawn is still an ordinary map, and
            // 11 replaces it only by the time the scene changes.
            EXPECT_GE(drawn, 2);
            EXPECT_LE(drawn, 10);
            if (s > 2) continue;  // the scene change itself, for two seeds per round
            ASSERT_TRUE(run_until([&] { return scene() != "Floating"; }, 12));
            const int expected = round == 0 ? drawn : 11;
            EXPECT_EQ(scene(), "Map" + std::to_string(expected));
            EXPECT_EQ(profile.get(keys::Round), round + 1);
            EXPECT_EQ(profile.get(keys::Map), expected);
            EXPECT_EQ(profile.get(keys::Win), 0);
        }
    }
}

TEST_F(Lobby, AnEliminatedPlayerSeesItsResultsThreeSecondsAfterTheLastDropAndNoFurtherRound) {
    struct Case {
        int round, gems, cups;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 5, 10}}) {
        SCOPED_TRACE("round " + std::to_string(c.round));
        store = {};
        const int racers = c.round == 0 ? 32 : 16;
        write_roster(racers, every_second(racers), 5);  // slot 5 is the player, not among the qualifiers
        profile.set(keys::ChooseCharacters, 26);
        // Starting from 100 gems shows that the reward is added to the balance: 105 after round 1,
        // not 5.
        profile.set(keys::Gem, 100);
        profile.set(keys::LevelPlayer, 10);
        open_battle(c.round);
        // The list shrinks as racers drop, so the moment it is empty marks the last drop, and the
        // wait for the results is timed from there.
        ASSERT_TRUE(run_until([&] { return lobby->Listextermination.empty(); }, 20));
        const double emptied = now();
        ka::Object* player_tile = find("random_mode/Ground/Slot_5/Tile");
        ASSERT_TRUE(run_until([&] { return shown("Canvas/uichampion"); }, 5));
        // 3.2 seconds in all, with a tolerance of two and a half frames, about 0.04 seconds,
        // because the condition is polled and not signalled.
        EXPECT_NEAR(now() - emptied, 1 + 2 + 0.2, 2.5 / 60);
        EXPECT_FALSE(player_tile->get<ka::Body>()->is_kinematic());  // the player's own tile went too
        EXPECT_FALSE(shown("random_mode"));
        EXPECT_FALSE(shown("Canvas/UIrandom_mode"));
        EXPECT_TRUE(shown("champion"));
        EXPECT_TRUE(shown("efectChampion"));
        EXPECT_EQ(character_index(lobby->HumanEndGame), 26);
        EXPECT_EQ(profile.get(keys::Gem), 100 + c.gems);
        EXPECT_EQ(profile.get(keys::Exp), 100);
        EXPECT_EQ(profile.get(keys::Cup), c.cups);
        EXPECT_EQ(text(lobby->GemChampion), "+" + std::to_string(c.gems));
        EXPECT_EQ(text(lobby->ExpChampion), "+100");
        EXPECT_EQ(text(lobby->CupChampion), "+" + std::to_string(c.cups));
        // Ten seconds is far beyond the two-second draw of a qualified round, so a next round
        // started by mistake would show in the scene, the round or the win count.
        frames(600);
        EXPECT_EQ(scene(), "Floating");
        EXPECT_EQ(profile.get(keys::Round), c.round);
        EXPECT_EQ(profile.get(keys::TotalWinRate), 0);
    }
}

TEST_F(Lobby, TheLoadingBarFillsOverTwoSecondsBeforeTheMenuOpens) {
    profile.set(keys::TimeGiftOnLine, 500.f);
    open_select(1, 3, 4);
    // This half second counts too: with two seconds of loading it takes 2.5 from the gift
    // countdown of 500, which the end of the test expects to find saved.
    frames(30);
    ASSERT_TRUE(tap("Canvas/UIselect_mode/Home"));
    EXPECT_EQ(profile.get(keys::Win), 0);
    EXPECT_TRUE(shown("Canvas/Loading"));
    std::vector<int> percents;
    const double started = now();
    std::string last_seen;
    // The four-second limit makes a load that never finishes fail the scene check instead of
    // looping forever.
    while (scene() == "Floating" && now() - started < 4) {
        if (lobby->txtloading->text != last_seen) {
            last_seen = lobby->txtloading->text;
            // The text differs from the initially empty last_seen, so back() has a character to
            // read. stoi then stops at the percent sign.
            ASSERT_EQ(last_seen.back(), '%');
            percents.push_back(std::stoi(last_seen));
        }
        frames(1);
    }
    EXPECT_EQ(scene(), "Menu");
    EXPECT_NEAR(now() - started, 2, 3.0 / 60);
    ASSERT_FALSE(percents.empty());
    EXPECT_LE(percents.front(), 1);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    // Repeats are not recorded, so with whole percentages from 0 to 100 more than 100 entries
    // means that each of the 101 values was shown.
    EXPECT_GT(percents.size(), 100u);  // one step a frame, not a jump
    // The countdowns were saved with the lobby's progress before the menu took over.
    EXPECT_NEAR(profile.get(keys::TimeGiftOnLine), 500 - 2.5, 0.1);
    EXPECT_EQ(profile.get(keys::_HOUR), 12);
}

TEST_F(Lobby, NextMapAdvancesAndWrapsFromTheSurvivalMapToTheFirst) {
    struct Case {
        int from, to;
    };
    // The survival map 11 is followed by 2, the lowest map the draws use, and not by 1.
    for (const Case& c : {Case{2, 3}, Case{9, 10}, Case{10, 11}, Case{11, 2}}) {
        SCOPED_TRACE("from map " + std::to_string(c.from));
        store = {};
        profile.set(keys::ListMapSelect, 10);
        open_select(1, 2, c.from);
        frames(2);
        ASSERT_TRUE(tap("Canvas/UIselect_mode/Panel/BtnNextLevel"));
        // The choice is stored by the tap itself, before the scene changes.
        EXPECT_EQ(profile.get(keys::MapChange), c.to);
        ASSERT_TRUE(run_until([&] { return scene() != "Floating"; }, 3));
        EXPECT_EQ(scene(), "Map" + std::to_string(c.to));
    }
}

TEST_F(Lobby, ReplayReloadsTheMapJustPlayedAndOnlyTheFirstTapCounts) {
    open_select(0, 3, 7);
    frames(2);
    ASSERT_TRUE(tap("Canvas/UIselect_mode/Panel/Replay"));
    tap("Canvas/UIselect_mode/Home");  // under the loading screen now: it does not reach the button
    lobby->Select_Map(1);               // nor does a second call
    ASSERT_TRUE(run_until([&] { return scene() != "Floating"; }, 3));
    EXPECT_EQ(scene(), "Map7");
    // A second load that was merely delayed would replace Map7 within these 200 frames, over three
    // seconds.
    frames(200);
    EXPECT_EQ(scene(), "Map7");
}

TEST_F(Lobby, ARosterSlotWithNoSuchCharacterIsLeftEmptyAndTheRoundGoesOn) {
    write_roster(32, every_second(32), 0);
    // Slot 3 is odd and so among the dropped, while slot 4 qualifies. The bad character costs the
    // slot its figure; the unknown flag does not.
    profile.set(keys::IndexHuman(3), 99);
    profile.set(keys::IndexHumanflag(4), "nowhere");
    // The capture has to exist before the lobby opens, since the complaint about character 99 is
    // logged while the field is built.
    ka::LogCapture log;
    open_battle(0);
    EXPECT_EQ(lobby->field()[3], nullptr);
    EXPECT_NE(lobby->field()[4], nullptr);
    EXPECT_TRUE(log.contains("character 99"));
    EXPECT_EQ(lobby->countFinish, 16);
    // Going from 32 to 16 takes all sixteen drops, so the empty slot 3 has to be counted down like
    // the others.
    ASSERT_TRUE(run_until([&] { return lobby->countHuman == 16; }, 20));
}

TEST_F(Lobby, ColourSafeCuesPutACrossOnEachDroppedNameAndATickOnTheQualifiersOnlyWhenOn) {
    for (const int on : {0, 1}) {
        profile.set(keys::ColourSafeCues, on);
        // The roster is written again on each pass because opening the battle has already moved
        // the qualifiers into slots 0 to 7.
        write_roster(16, {1, 2, 3, 7, 8, 12, 14, 15}, 2);
        open_battle(1);
        frames(1);
        const std::vector<ka::Object*> figures = lobby->field();
        // Looks a racer up by its old slot, so name(7) is Racer7 although the stored roster now
        // has that racer in slot 3.
        auto name = [&](int slot) { return figures[static_cast<std::size_t>(slot)]->get<AI>()->Name->text; };
        // the qualifiers moved into slots 0 to 7 of the roster; the field still stands as the race left it
        EXPECT_EQ(name(5), "Racer5");
        ASSERT_TRUE(run_until([&] { return lobby->countHuman == 8; }, 15));
        frames(60);  // the last drop has landed and the qualifiers celebrate
        EXPECT_EQ(name(5), on ? "\u2716 Racer5" : "Racer5");
        EXPECT_EQ(name(7), on ? "\u2714 Racer7" : "Racer7");
        EXPECT_EQ(name(2), on ? "\u2714 Racer2" : "Racer2");
    }
}
