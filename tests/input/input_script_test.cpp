// Input scripts: reading good and bad lines, and playing entries at their times.
#include <cstdio>
#include <fstream>

#include "engine/core/log.hpp"
#include "fixture.hpp"

using namespace ka;
using test::expect_vec2_near;
using Action = InputScriptEntry::Action;

// Feeds script text to the parser and checks the entries it yields, then plays scripts through an
// input system and checks that each entry acts in the frame its time is reached. Parsing drops a
// bad line with one logged error and keeps the rest; entries are sorted by time, with ties in line
// order. Playback counts unscaled time from the start of the script, in steps of 0.1 s, and that
// elapsed time travels along when a script is handed to another input system.
TEST(InputScriptParse, GoodLinesBecomeEntriesInTimeOrder) {
    LogCapture log;
    const auto script = InputScript::parse(R"(# a short race
0.5   jump
0     joystick -0.5 1     # push from the start

1     touch_begin 2 960 540
1     touch_move  2 1000.5 540
1.25  touch_end   2
)",
                                           "race.txt");
    EXPECT_EQ(log.errors(), 0);
    const auto& e = script.entries();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].action, Action::Joystick);
    EXPECT_EQ(e[0].value, vec2(-0.5f, 1));
    EXPECT_EQ(e[1].action, Action::Jump);
    EXPECT_DOUBLE_EQ(e[1].time, 0.5);
    EXPECT_EQ(e[2].action, Action::TouchBegin);  // same time: the order of the lines
    EXPECT_EQ(e[2].touch_id, 2);
    EXPECT_EQ(e[3].action, Action::TouchMove);
    EXPECT_EQ(e[3].value, vec2(1000.5f, 540));
    EXPECT_EQ(e[4].action, Action::TouchEnd);
}

// The reasons are matched as fragments of the logged message, so rewording a parser message means
// changing the table too.
TEST(InputScriptParse, EachBadLineIsLoggedWithItsLineNumberAndSkipped) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"soon jump", "the time must be"},
        {"-1 jump", "the time must be"},
        {"2", "an action must follow"},
        {"2 fly", "unknown action \"fly\""},
        {"2 jump now", "jump takes 0 arguments"},
        {"2 joystick 1", "joystick takes 2 arguments"},
        {"2 joystick 1.5 0", "-1..1"},
        {"2 joystick left 0", "must be numbers"},
        {"2 touch_begin -1 10 10", "touch id"},
        {"2 touch_move 1.5 10 10", "touch id"},
        {"2 touch_end", "touch_end takes 1 arguments"},
        {"2 tap", "tap takes 1 arguments"},
        {"2 tap Canvas/A Canvas/B", "tap takes 1 arguments"},
        {"2 type Canvas/Name", "type takes an object path and a text"},
        {"2 advert maybe", "advert takes complete, close or fail"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const std::string text = std::string("0 jump\n") + c.line + "\n3 jump";
        const auto script = InputScript::parse(text, "bad.txt");
        EXPECT_EQ(script.entries().size(), 2u) << c.line;
        EXPECT_EQ(script.skipped_lines(), 1) << c.line;
        EXPECT_EQ(log.errors(), 1) << c.line;
        EXPECT_TRUE(log.contains("bad.txt:2: ")) << c.line;
        EXPECT_TRUE(log.contains(c.reason)) << c.line;
    }
}

TEST(InputScriptParse, TapsTypingAndAdvertAnswersKeepTheirPathsAndTheWholeText) {
    LogCapture log;
    // A tap ends at its path and may carry a trailing comment. The text of a type entry runs to
    // the end of the line, so its '#' is kept, while the spaces around it and the carriage return
    // are dropped.
    const auto script = InputScript::parse("1 tap Canvas/Menu/BtnPlay   # the play button\n"
                                           "2 type Canvas/Name   Zoë  Bell # 2 \r\n"
                                           "3 advert close\n4 advert fail\n5 advert complete\n",
                                           "menu.txt");
    EXPECT_EQ(log.errors(), 0);
    EXPECT_EQ(script.skipped_lines(), 0);
    const auto& e = script.entries();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].action, Action::Tap);
    EXPECT_EQ(e[0].path, "Canvas/Menu/BtnPlay");
    EXPECT_EQ(e[1].action, Action::Type);
    EXPECT_EQ(e[1].path, "Canvas/Name");
    EXPECT_EQ(e[1].text, "Zoë  Bell # 2");  // inner spaces and '#' are the player's
    EXPECT_EQ(e[2].advert, AdvertAnswer::Close);
    EXPECT_EQ(e[3].advert, AdvertAnswer::Fail);
    EXPECT_EQ(e[4].advert, AdvertAnswer::Complete);
}

TEST(InputScriptParse, AMissingFileIsLoggedAndGivesNoScript) {
    LogCapture log;
    EXPECT_FALSE(InputScript::load("/nonexistent/input.txt"));
    EXPECT_EQ(log.errors(), 1);
}

namespace {
using ScriptPlayback = test::InputWorld;
}

TEST_F(ScriptPlayback, EntriesTakeEffectInTheFrameTheirTimeIsReached) {
    const std::string path = testing::TempDir() + "knockabout_input_script.txt";
    {
        std::ofstream out(path);
        out << "0 joystick 0 1\n0.2 jump\n0.3 touch_begin 0 100 100\n0.4 touch_move 0 120 100\n"
               "0.5 touch_end 0\n0.5 joystick 0 0\n";
    }
    auto script = InputScript::load(path);
    // Removed before the assertion so that a failed load leaves no file behind; playback below
    // works from the loaded script alone.
    std::remove(path.c_str());
    ASSERT_TRUE(script);
    input.play_script(*script);

    // The entry at time 0 is already due in the first frame, which ends at 0.1 s.
    frame();  // 0.1 s
    expect_vec2_near(input.joystick(), {0, 1});
    EXPECT_FALSE(input.jump_pressed());
    frame();  // 0.2 s
    EXPECT_TRUE(input.jump_pressed());
    frame();  // 0.3 s
    EXPECT_FALSE(input.jump_pressed());
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    frame();  // 0.4 s
    // From x 100 to x 120 with y unchanged gives (20, 0).
    EXPECT_EQ(input.touch(0).delta, vec2(20, 0));
    frame();  // 0.5 s
    // Both entries at 0.5 s act in this one frame, and as they are the last ones the script stops
    // playing in it.
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    expect_vec2_near(input.joystick(), {0, 0});
    EXPECT_FALSE(input.script_playing());
}

TEST_F(ScriptPlayback, ScriptTimeIsWallTimeSoAPausedGameStillGetsItsInput) {
    input.play_script(InputScript::parse("0.2 joystick 1 0", "pause.txt"));
    // A scale of 0 halts game time, yet two frames still add 0.2 s of unscaled time, which is when
    // the joystick entry is due.
    world.time().scale = 0;
    frame();
    frame();
    expect_vec2_near(input.joystick(), {1, 0});
}

TEST_F(ScriptPlayback, ATouchTheScriptGetsWrongIsLoggedWhenPlayed) {
    LogCapture log;
    // Equal times keep line order, so the move for touch 3 plays before its begin. The move is
    // logged as an error and the begin still takes effect, which leaves one touch.
    input.play_script(InputScript::parse("0 touch_move 3 1 1\n0 touch_begin 3 1 1", "order.txt"));
    frame();
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(input.touch_count(), 1);
}

// Script time runs 0.1 and 0.2 here, 0.3 and 0.4 in the other world, then 0.5 and 0.6 here again,
// with one jump seen in each stretch.
TEST_F(ScriptPlayback, AScriptHandedToAnotherWorldGoesOnFromWhereItWasThereAndBack) {
    World other;
    other.set_service<Screen>(&screen);
    InputSystem& there = install_input(other);
    // If the script kept an absolute clock reading instead of its elapsed time, this jump to 500
    // would make every remaining entry due at once.
    other.time().unscaled_time = 500;  // another clock altogether
    input.play_script(InputScript::parse("0.2 jump\n0.3 tap Nowhere\n0.4 jump\n0.6 jump", "hand.txt"));
    frame();
    frame();  // 0.2 s: the first jump here
    EXPECT_TRUE(input.jump_pressed());
    input.hand_script_to(there);
    LogCapture log;
    // Stepping the world that gave the script away must not advance it; the entry at 0.3 s waits
    // for the other world's step.
    frame();
    EXPECT_FALSE(input.jump_pressed());
    other.step(test::kFrame);  // 0.3 s of script time: the tap fails over there
    EXPECT_EQ(there.script_failures(), 1);
    EXPECT_FALSE(there.jump_pressed());
    other.step(test::kFrame);  // 0.4 s: the second jump over there
    EXPECT_TRUE(there.jump_pressed());
    there.hand_script_to(input);
    EXPECT_EQ(input.script_failures(), 1);  // the failures go along with the script
    // Script time is 0.5 s here, between the entries at 0.4 and 0.6, so no jump is due.
    frame();
    EXPECT_FALSE(input.jump_pressed());
    frame();  // 0.6 s: the third one back here
    EXPECT_TRUE(input.jump_pressed());
    EXPECT_FALSE(input.script_playing());
    EXPECT_FALSE(there.script_playing());
}
