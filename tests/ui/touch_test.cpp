// Touch routing: the top-most element that stops touches takes a touch, covered, inactive and
// non-interactable buttons do not click, clicks happen on release inside, and button looks follow.
#include <gtest/gtest.h>

#include "engine/ui/joystick_view.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_test_driver.hpp"
#include "fixture.hpp"

namespace ka::test {
namespace {

// Sends taps and raw touches through the UI and checks who receives them. Each button calls Hit on
// the Receiver of its canvas with its own number, so the call count tells whether a click happened
// and the last argument tells which button made it. A tap by path reports whether the named
// element got the click, and may be false although another button clicked. A raw touch reports
// whether the UI took it; false leaves it to the game. Tests that need Under alone switch Over off
// first.
struct Buttons : UiWorld {
    Buttons() {
        Object& c = canvas();
        target = &c.add<Receiver>();
        under = &button(c, "Under", {0, 0}, 1);
        // Both are 300 wide and Over is shifted by 50, so Under's centre, 150 from its left edge,
        // lies 100 inside Over.
        over = &button(c, "Over", {50, 0}, 2);  // a later sibling, drawn over most of Under
        world.bring_to_life(c);
    }
    Object& button(Object& parent, const std::string& name, vec2 position, int arg) {
        Object& o = panel(parent, name, position, {300, 200});
        auto& b = o.add<Button>();
        // The call goes to the parent, so the parent needs a Receiver for a click to be counted.
        b.on_click = {&parent, "Hit", static_cast<double>(arg)};
        return o;
    }
    // Plain pointers to things created through the world, set once in the constructor.
    Receiver* target;
    Object* under;
    Object* over;
};

TEST(UiTouch, TheTopMostElementWinsAndCoveredButtonsDoNotClick) {
    Buttons u;
    EXPECT_FALSE(ui_test::tap(u.world, "Canvas/Under"));  // its centre lies under Over, which clicks
    EXPECT_EQ(u.target->calls, 1);
    // The tap aimed at Under reached Over, whose number is 2.
    EXPECT_EQ(u.target->last.as_int(), 2);
    EXPECT_TRUE(ui_test::tap(u.world, "Canvas/Over"));
    EXPECT_EQ(u.target->calls, 2);

    // once Over is switched off, Under is the top-most
    u.over->set_active(false);
    EXPECT_TRUE(ui_test::tap(u.world, "Canvas/Under"));
    EXPECT_EQ(u.target->last.as_int(), 1);
    EXPECT_FALSE(ui_test::tap(u.world, "Canvas/Over"));  // inactive: not on the screen at all
    EXPECT_EQ(u.target->calls, 3);
}

TEST(UiTouch, NonInteractableButtonsBlockButDoNotClick) {
    Buttons u;
    u.over->get<Button>()->interactable = false;
    EXPECT_FALSE(ui_test::tap(u.world, "Canvas/Over"));
    // Over still covers Under's centre, so a button that cannot click does not hand the touch down
    // either.
    EXPECT_FALSE(ui_test::tap(u.world, "Canvas/Under"));
    EXPECT_EQ(u.target->calls, 0);
    // its image still stops the touch from reaching the game
    const vec2 centre = *u.ui->screen_point(*u.over, {0.5f, 0.5f});
    EXPECT_TRUE(u.ui->touch(TouchPhase::Began, centre));
}

TEST(UiTouch, ImagesThatAreNoRaycastTargetLetTouchesThrough) {
    Buttons u;
    // Over stays active and drawn; its image and its button both stop taking part in touches,
    // unlike a button that is merely not interactable.
    u.over->get<Image>()->raycast_target = false;
    u.over->get<Button>()->set_enabled(false);
    EXPECT_TRUE(ui_test::tap(u.world, "Canvas/Under"));
    EXPECT_EQ(u.target->last.as_int(), 1);
}

TEST(UiTouch, HigherSortOrderCanvasesCoverLowerOnesWhateverTheirCreationOrder) {
    UiWorld u;
    // Top is created and brought to life first, so only its sort order of 5 against 0 can put it
    // above Bottom.
    Object& top = u.canvas("Top", 5);
    Object& bottom = u.canvas("Bottom", 0);
    auto& receiver = top.add<Receiver>();
    for (Object* c : {&top, &bottom}) {
        Object& b = u.panel(*c, "Button", {0, 0}, {300, 300});
        // Both buttons report to the one receiver on Top, with 1 for Top's button and 0 for
        // Bottom's.
        b.add<Button>().on_click = {&top, "Hit", c == &top ? 1.0 : 0.0};
        u.world.bring_to_life(*c);
    }
    EXPECT_FALSE(ui_test::tap(u.world, "Bottom/Button"));
    EXPECT_EQ(receiver.last.as_int(), 1);
}

TEST(UiTouch, ClicksHappenOnReleaseInsideTheButtonThatWasPressed) {
    Buttons u;
    u.over->set_active(false);
    const vec2 centre = *u.ui->screen_point(*u.under, {0.5f, 0.5f});
    // Points are fractions of the element's size: 1.5 across is half a width beyond the right
    // edge.
    const vec2 outside = *u.ui->screen_point(*u.under, {1.5f, 0.5f});
    auto* button = u.under->get<Button>();

    // The last argument identifies the touch; its moves and its release must carry the same
    // number.
    EXPECT_TRUE(u.ui->touch(TouchPhase::Began, centre, 3));
    EXPECT_TRUE(button->pressed());
    // The UI keeps a touch it took at the start even once the finger leaves the button; only the
    // pressed state is lost.
    EXPECT_TRUE(u.ui->touch(TouchPhase::Moved, outside, 3));
    EXPECT_FALSE(button->pressed());
    EXPECT_TRUE(u.ui->touch(TouchPhase::Ended, outside, 3));  // still the UI's touch, but no click
    EXPECT_EQ(u.target->calls, 0);

    // sliding off and back on still clicks
    u.ui->touch(TouchPhase::Began, centre, 3);
    u.ui->touch(TouchPhase::Moved, outside, 3);
    u.ui->touch(TouchPhase::Moved, centre, 3);
    u.ui->touch(TouchPhase::Ended, centre, 3);
    EXPECT_EQ(u.target->calls, 1);

    // a touch that began elsewhere does not click on release over the button
    EXPECT_FALSE(u.ui->touch(TouchPhase::Began, {5, 5}, 4));
    // Where a touch began decides whose it is: the press at (5, 5) hit nothing, so the release
    // over the button is not the UI's either.
    EXPECT_FALSE(u.ui->touch(TouchPhase::Ended, centre, 4));
    EXPECT_EQ(u.target->calls, 1);

    // a cancelled touch lets go without clicking
    u.ui->touch(TouchPhase::Began, centre, 5);
    u.ui->cancel_touches();
    EXPECT_FALSE(button->pressed());
    // The cancelled touch is forgotten, so its late release counts as unknown and is not taken.
    EXPECT_FALSE(u.ui->touch(TouchPhase::Ended, centre, 5));
    EXPECT_EQ(u.target->calls, 1);
}

TEST(UiTouch, ALabelOnAButtonBelongsToTheButton) {
    Buttons u;
    u.over->set_active(false);
    Object& label = u.world.create("Label", u.under);
    // Anchored from corner to corner with no extra size, the label covers the whole button.
    UiWorld::rect(label, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& text = label.add<Text>();
    text.text = "Play";
    // The text now catches the touch itself, so the click has to find its way up to the button on
    // the parent.
    text.raycast_target = true;
    // The canvas was already brought to life by the constructor, so an object added later needs
    // its own call.
    u.world.bring_to_life(label);
    EXPECT_TRUE(ui_test::tap(u.world, "Canvas/Under/Label"));
    EXPECT_EQ(u.target->calls, 1);
}

TEST(UiTouch, TouchesOnTheJoystickLookPassToTheGame) {
    UiWorld u;
    Object& c = u.canvas();
    Object& stick = u.world.create("Joystick", &c);
    UiWorld::rect(stick, {0, 0}, {0, 0}, {300, 300}, {400, 400});
    stick.add<JoystickView>();
    u.world.bring_to_life(c);
    // The point is the joystick's own position, so the touch is refused because of what it lands
    // on, not because it misses.
    EXPECT_FALSE(u.ui->touch(TouchPhase::Began, {300, 300}));
    EXPECT_FALSE(u.ui->touch(TouchPhase::Ended, {300, 300}));
}

TEST(UiTouch, ButtonLooksTintTheirImage) {
    Buttons u;
    u.over->set_active(false);
    auto& image = *u.under->get<Image>();
    // A green of 0.5 tells multiplying from replacing: a look that replaced the colour would lose
    // the half.
    image.color = {1, 0.5f, 1, 1};
    auto* button = u.under->get<Button>();
    // The tint shows up in the draw list, so a frame is stepped before reading it. With Over off,
    // the first batch is Under's image.
    auto first_vertex_color = [&] {
        u.world.step(kFrame);
        const auto& batch = std::get<UiBatch>(u.ui->draw_list().screen.at(0));
        return batch.vertices.at(0).color;
    };
    EXPECT_EQ(first_vertex_color(), (Color{1, 0.5f, 1, 1}));
    u.ui->touch(TouchPhase::Began, *u.ui->screen_point(*u.under, {0.5f, 0.5f}));
    const Color p = button->pressed_color;
    EXPECT_EQ(first_vertex_color(), (Color{p.r, p.g * 0.5f, p.b, p.a}));
    // Lets go of the press first, so the colour read next comes from the disabled state alone.
    u.ui->cancel_touches();
    button->interactable = false;
    const Color d = button->disabled_color;
    EXPECT_EQ(first_vertex_color(), (Color{d.r, d.g * 0.5f, d.b, d.a}));
}

}  // namespace
}  // namespace ka::test
