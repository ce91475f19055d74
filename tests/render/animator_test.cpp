// Animator triggers, cross-fades and game time, on a real character's parts.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/character_model.hpp"
#include "fixture.hpp"

namespace ka {
namespace {

// Drives one animator through its triggers and reads back the state, the blend weight and the
// rotations of the figure's parts. Each test starts from a new world holding one character,
// already stepped by a frame of 1/60 s. A trigger changes the state at once, while the pose
// follows only as frames are stepped, so tests of the pose set a trigger, step, then look.
class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() {
        w.load(R"({"objects": [{"name": "Racer", "components": [{"type": "CharacterModel", "index": 0}]}]})");
        racer = w.world.find("Racer");
        // The document names only a CharacterModel; the animator fetched here is one the model
        // brings with it.
        anim = racer->get<Animator>();
        w.frames(1);
    }
    quat leg() const { return racer->find("Model/LegL")->transform.local_rotation(); }
    // The rotation that leads from a to b, reduced to its angle in degrees whatever the axis.
    float angle_between(quat a, quat b) const { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

    test::RenderWorld w;
    Object* racer = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, TriggersNameTheirStates) {
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->current_state(), AnimState::Idle);
    // No frame runs between the entries, so the state must switch inside set_trigger itself. Both
    // "idle" and "Idle" name the same state.
    const std::pair<const char*, AnimState> cases[] = {{"Run", AnimState::Run},     {"Fall", AnimState::Fall},
                                                       {"Spin", AnimState::Spin},   {"Victory", AnimState::Victory},
                                                       {"idle", AnimState::Idle},   {"Run", AnimState::Run},
                                                       {"Idle", AnimState::Idle}};
    for (const auto& [trigger, state] : cases) {
        anim->set_trigger(trigger);
        EXPECT_EQ(anim->current_state(), state) << trigger;
        EXPECT_EQ(anim->current_state_name(), anim_state_name(state));
    }
}

TEST_F(AnimatorTest, UnknownAndEmptyTriggersChangeNothingAndLogOnce) {
    anim->set_trigger("Run");
    // A third of a second in Run, so that a restart would show as a state time back at zero.
    w.frames(20);
    const float into_run = anim->state_time();
    LogCapture log;
    anim->set_trigger("");
    anim->set_trigger("Balance");
    anim->set_trigger("Balance");
    EXPECT_EQ(anim->current_state(), AnimState::Run);
    EXPECT_FLOAT_EQ(anim->state_time(), into_run);
    // Three ignored triggers add up to one error.
    EXPECT_EQ(log.errors(), 1);
    // the same trigger again does not restart the state either
    anim->set_trigger("Run");
    EXPECT_FLOAT_EQ(anim->state_time(), into_run);
}

TEST_F(AnimatorTest, CrossFadeBlendsOverAboutASixthOfASecond) {
    w.frames(30);
    const quat idle_leg = leg();
    anim->set_trigger("Run");
    EXPECT_FLOAT_EQ(anim->blend_weight(), 0);
    // A linear fade over 0.15 s would stand at 0.067 / 0.15 = 0.44 here, inside the bounds below.
    w.frames(4);  // 1/15 s into the fade: part way there
    EXPECT_GT(anim->blend_weight(), 0.3f);
    EXPECT_LT(anim->blend_weight(), 0.6f);
    w.frames(6);  // past 0.15 s: the run pose alone
    EXPECT_FLOAT_EQ(anim->blend_weight(), 1);
    // the run swings the legs well away from the idle stance at some point of its cycle
    float widest = 0;
    // The widest of thirty frames counts, because a swinging leg also passes close to the idle
    // stance.
    for (int i = 0; i < 30; ++i) {
        w.frames(1);
        widest = std::max(widest, angle_between(idle_leg, leg()));
    }
    EXPECT_GT(widest, 30);
}

TEST_F(AnimatorTest, PoseMovesSmoothlyThroughATrigger) {
    anim->set_trigger("Victory");
    // Long enough for the fade from Idle to end, so the arm starts from the Victory pose alone.
    w.frames(40);
    quat before = racer->find("Model/Body/ArmL")->transform.local_rotation();
    anim->set_trigger("Fall");
    // Twelve frames are 0.2 s and cover the whole fade; the limit applies to each frame's step,
    // not to the total turn.
    for (int i = 0; i < 12; ++i) {
        w.frames(1);
        const quat now = racer->find("Model/Body/ArmL")->transform.local_rotation();
        EXPECT_LT(angle_between(before, now), 45) << "frame " << i;  // no snap from one pose to the next
        before = now;
    }
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesThePose) {
    anim->set_trigger("Spin");
    w.frames(10);
    w.world.time().scale = 0;
    const quat figure = racer->find("Model")->transform.local_rotation();
    const float t = anim->state_time();
    // The world still steps; only game time stands still.
    w.frames(30);
    EXPECT_FLOAT_EQ(anim->state_time(), t);
    EXPECT_EQ(racer->find("Model")->transform.local_rotation(), figure);
    w.world.time().scale = 1;
    w.frames(2);
    EXPECT_NE(racer->find("Model")->transform.local_rotation(), figure);
}

// The state and its clock must work on an object with no figure to pose.
TEST(AnimatorWithoutParts, StillKeepsItsState) {
    test::RenderWorld w;
    Object& o = w.world.create("Bare");
    auto& anim = o.add<Animator>();
    w.world.bring_to_life(o);
    anim.set_trigger("Victory");
    w.frames(5);
    EXPECT_EQ(anim.current_state(), AnimState::Victory);
    EXPECT_GT(anim.state_time(), 0);
}

}  // namespace
}  // namespace ka
