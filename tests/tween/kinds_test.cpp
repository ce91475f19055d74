// Every kind of tween drives its own value, halfway on a linear curve and exactly at the end.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "fixture.hpp"

using namespace ka;
using test::expect_vec_near;

namespace {
struct Kinds : test::TweenWorld {
    Object& parent = world.create("parent");
    Object& child = world.create("child", &parent);
    void SetUp() override {
        world.bring_to_life(box);
        world.bring_to_life(parent);
        parent.transform.set_position({100, 0, 0});
        child.transform.set_local_position({1, 2, 3});
    }
    // Half of a one-second linear tween, then the rest.
    void half() { frames(2, 0.25f); }
};
}  // namespace

TEST_F(Kinds, MoveIsInWorldSpaceAndLocalMoveInTheParentsSpace) {
    tweens.move(child, {110, 0, 0}, 1).ease(Ease::Linear);
    half();
    expect_vec_near(child.transform.position(), {105.5f, 1, 1.5f});
    half();
    expect_vec_near(child.transform.position(), {110, 0, 0});

    tweens.local_move(child, {0, 0, 0}, 1).ease(Ease::Linear);
    half();
    expect_vec_near(child.transform.local_position(), {5, 0, 0});
}

TEST_F(Kinds, SingleAxisMovesLeaveTheOtherAxesToWhoeverMovesThem) {
    tweens.local_move_x(child, 3, 1).ease(Ease::Linear);
    tweens.local_move_y(box, -4, 1).ease(Ease::Linear);
    half();
    expect_vec_near(child.transform.local_position(), {2, 2, 3});
    expect_vec_near(box.transform.local_position(), {0, -2, 0});
    // something else moves the other axes meanwhile; the tweens keep to theirs
    child.transform.set_local_position({2, 7, 8});
    box.transform.set_local_position({5, -2, 6});
    half();
    expect_vec_near(child.transform.local_position(), {3, 7, 8});
    expect_vec_near(box.transform.local_position(), {5, -4, 6});
}

TEST_F(Kinds, MoveYIsTheWorldHeightAlone) {
    tweens.move_y(child, 10, 1).ease(Ease::Linear);
    half();
    expect_vec_near(child.transform.position(), {101, 6, 3});
    half();
    expect_vec_near(child.transform.position(), {101, 10, 3});
}

TEST_F(Kinds, ScaleIsTheLocalScale) {
    tweens.scale(box, {3, 3, 3}, 1).ease(Ease::Linear);
    half();
    expect_vec_near(box.transform.local_scale(), {2, 2, 2});
    half();
    expect_vec_near(box.transform.local_scale(), {3, 3, 3});
}

TEST_F(Kinds, RotateTakesTheShortArcAndOvershootsWithBackCurves) {
    box.transform.set_euler({0, 350, 0});
    tweens.rotate(box, euler_degrees({0, 30, 0}), 1).ease(Ease::Linear);
    half();
    EXPECT_NEAR(box.transform.euler().y, 10, 1e-3f);  // through 0, not back round through 180
    half();
    EXPECT_NEAR(box.transform.euler().y, 30, 1e-3f);

    // the cannon's turn: out-back passes the heading halfway through and settles on it
    tweens.rotate(box, euler_degrees({0, 120, 0}), 1).ease(Ease::OutBack);
    half();
    EXPECT_NEAR(box.transform.euler().y, 30 + 90 * 1.0876975f, 1e-2f);
    half();
    EXPECT_NEAR(box.transform.euler().y, 120, 1e-3f);
}

TEST_F(Kinds, RotateEulerTurnsHalfTurnsTheWayTheNumbersSay) {
    // a flipping platform at z = 90 told to go to 90 − 180 turns back through 0
    box.transform.set_euler({0, 0, 90});
    tweens.rotate_euler(box, {0, 0, -90}, 1).ease(Ease::Linear);
    half();
    expect_vec_near(box.transform.up(), kUp);  // z = 0 halfway
    half();
    EXPECT_NEAR(box.transform.euler().z, 270, 1e-3f);

    // and at 270 told to go to 270 + 90 it passes 315, not back through 180
    tweens.rotate_euler(box, {0, 0, 360}, 1).ease(Ease::Linear);
    half();
    EXPECT_NEAR(box.transform.euler().z, 315, 1e-3f);
}

TEST_F(Kinds, ColourAndValueGoThroughTheirGetterAndSetter) {
    Color material{5, 5, 5, 1};
    float volume = 0;
    tweens.color(box, [&] { return material; }, [&](Color c) { material = c; }, Color{1, 1, 1, 0}, 1)
        .ease(Ease::Linear);
    tweens.value(box, [&] { return volume; }, [&](float v) { volume = v; }, 0.8f, 1).ease(Ease::Linear);
    half();
    EXPECT_EQ(material, (Color{3, 3, 3, 0.5f}));
    EXPECT_FLOAT_EQ(volume, 0.4f);
    half();
    EXPECT_EQ(material, (Color{1, 1, 1, 0}));
    EXPECT_FLOAT_EQ(volume, 0.8f);
}

TEST_F(Kinds, ImageFillAndTextDriveTheirComponents) {
    auto& bar = box.add<Image>();
    auto& counter = box.add<Text>();
    bar.set_fill_amount(0);
    counter.text = "100";
    tweens.fill(bar, 1, 1).ease(Ease::Linear);
    tweens.text(counter, "250", 1).ease(Ease::Linear);
    world.step(0.25f);  // a quarter: round(0.75) = 1 new character
    EXPECT_FLOAT_EQ(bar.fill_amount(), 0.25f);
    EXPECT_EQ(counter.text, "200");
    world.step(0.25f);  // half: round(1.5) = 2
    EXPECT_EQ(counter.text, "250");
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(bar.fill_amount(), 1);
    EXPECT_EQ(counter.text, "250");
}

TEST_F(Kinds, ATextThatShrinksEndsOnExactlyTheNewText) {
    auto& counter = box.add<Text>();
    counter.text = "1200";
    tweens.text(counter, "85", 1).ease(Ease::Linear);
    frames(2, 0.25f);
    EXPECT_EQ(counter.text, "8200");
    frames(2, 0.25f);
    EXPECT_EQ(counter.text, "85");
}
