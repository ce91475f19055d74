// The race map under the accessibility settings: the joystick's size and side (with JUMP on the other
// side, where touches find them), a race canvas that follows a change at once, reduced camera motion
// (no fly-in, a view that hardly lifts on a hop) and the result cards' colour-safe badges.
#include <gtest/gtest.h>

#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/jump_button.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/accessibility/accessibility.hpp"
#include "game/race/CameraController.hpp"
#include "game/race/Gamemanager.hpp"
#include "support/game_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {
class RaceAccessibility : public GameFixture {
protected:
    void open_map() {
        profile.set(keys::ISGAMESTART, 1);
        profile.set(keys::MapChange, 2);
        launch(kNoon, ka::DependencyStatus::Available, "2");
        frames(1);
    }
    ka::Object* find(const std::string& path) { return game->world().find(path); }
    ka::ScreenRect rect(const char* path) { return *game->world().system<ka::UiSystem>()->screen_rect(*find(path)); }
    float screen_width() { return static_cast<float>(game->world().require<ka::Screen>().width); }
    void touch(const std::string& lines) {
        game->world().require<ka::InputSystem>().play_script(ka::InputScript::parse(lines, "touches.txt"));
    }
    static std::string at(ka::vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    // Game seconds until the start gate opens.
    double gate_opens() {
        while (!Gamemanager::Instance->StartGateOpensAt() && game->world().time().time < 12) frames(1);
        return Gamemanager::Instance->StartGateOpensAt().value_or(-1);
    }
};
}  // namespace

TEST_F(RaceAccessibility, TheJoystickTakesItsSizeAndSideAndTouchesFindBothControlsThere) {
    struct Case {
        int size, side;
        float scale;
    };
    ka::ScreenRect medium_left{};
    for (const Case c : {Case{1, 0, 1}, Case{0, 0, 0.8f}, Case{2, 0, 1.3f}, Case{2, 1, 1.3f}, Case{1, 1, 1}}) {
        const std::string what = "size " + std::to_string(c.size) + " side " + std::to_string(c.side);
        profile.set(keys::JoystickSize, c.size);
        profile.set(keys::JoystickSide, c.side);
        open_map();
        const ka::ScreenRect stick = rect("RaceCanvas/Joystick");
        const ka::ScreenRect jump = rect("RaceCanvas/Jump");
        if (c.size == 1 && c.side == 0) medium_left = stick;
        EXPECT_NEAR(stick.size.x, medium_left.size.x * c.scale, 0.5f) << what;
        // the gap to the screen's side and bottom stays a thumb's rest whatever the size
        const float side_gap = c.side == 0 ? stick.min.x : screen_width() - (stick.min.x + stick.size.x);
        EXPECT_NEAR(side_gap, medium_left.min.x, 0.5f) << what;
        EXPECT_NEAR(stick.min.y, medium_left.min.y, 0.5f) << what;
        const bool stick_left = stick.center().x < screen_width() / 2;
        EXPECT_EQ(stick_left, c.side == 0) << what;
        EXPECT_NE(jump.center().x < screen_width() / 2, stick_left) << what;

        // a thumb on each drawn control works it
        touch("0 touch_begin 1 " + at(stick.center()) + "\n0 touch_move 1 " + at(stick.center() + ka::vec2(0, 80)) +
              "\n0 touch_begin 2 " + at(jump.center()) + "\n");
        frames(3);
        EXPECT_TRUE(find("RaceCanvas/Joystick")->get<ka::OnScreenJoystick>()->captured_touch()) << what;
        EXPECT_GT(find("RaceCanvas/Joystick")->get<ka::OnScreenJoystick>()->touch_axes().y, 0.3f) << what;
        EXPECT_TRUE(find("RaceCanvas/Jump")->get<ka::JumpButton>()->held()) << what;
    }
}

TEST_F(RaceAccessibility, ARaceCanvasAliveFollowsAChangeAtOnce) {
    open_map();
    const ka::ScreenRect before = rect("RaceCanvas/Joystick");
    profile.set(keys::JoystickSide, 1);
    profile.set(keys::JoystickSize, 0);
    apply_accessibility(game->world());
    frames(1);
    const ka::ScreenRect after = rect("RaceCanvas/Joystick");
    EXPECT_GT(after.center().x, screen_width() / 2);
    EXPECT_LT(after.size.x, before.size.x);
    EXPECT_LT(rect("RaceCanvas/Jump").center().x, screen_width() / 2);
}

TEST_F(RaceAccessibility, ReducedMotionSkipsTheFlyInAndHardlyLiftsTheViewOnAHop) {
    struct Seen {
        ka::vec3 first_frame;
        double gate;
        float highest_lift;  // of the player above the rig during a hop
    };
    auto race = [&](int reduced) {
        profile.set(keys::ReducedMotion, reduced);
        open_map();
        Seen s{CameraController::Instance->transform().position(), gate_opens(), 0};
        while (game->world().time().time < s.gate + 0.5) frames(1);
        touch("0 jump\n");
        ka::Object* player = game->world().find_with_tag("Player");
        for (int f = 0; f < 60; ++f) {
            frames(1);
            s.highest_lift = std::max(
                s.highest_lift, player->transform.position().y - CameraController::Instance->transform().position().y);
        }
        return s;
    };
    const Seen normal = race(0);
    const Seen reduced = race(1);
    const ka::vec3 fly_in_end = CameraController::Instance->TargetOs->transform.position();
    EXPECT_GT(glm::distance(normal.first_frame, fly_in_end), 1.f);  // flying in
    EXPECT_NEAR(glm::distance(reduced.first_frame, fly_in_end), 0, 1e-3f);
    // the race opens one second after the camera is in place: sooner by the whole flight
    EXPECT_NEAR(normal.gate - reduced.gate, CameraController::Instance->Time, 0.05);
    EXPECT_NEAR(reduced.gate, 1 + 3, 0.05);
    EXPECT_LT(normal.highest_lift, 0.01f);  // the usual camera rides every hop
    EXPECT_GT(reduced.highest_lift, 0.3f);
}

TEST_F(RaceAccessibility, TheResultCardsCarryATickOrACrossOnlyWithColourSafeCues) {
    for (const int on : {0, 1}) {
        profile.set(keys::ColourSafeCues, on);
        open_map();
        for (const auto& [card, symbol] : {std::pair{"popupQualified", "\u2714"}, std::pair{"popupeliminated", "\u2716"}}) {
            const std::string cue = std::string("RaceCanvas/") + card + "/Cue";
            find(std::string("RaceCanvas/") + card)->set_active(true);
            EXPECT_EQ(find(cue)->active_in_hierarchy(), on == 1) << card;
            EXPECT_EQ(find(cue + "/Symbol")->get<ka::Text>()->text, symbol);
        }
    }
}
