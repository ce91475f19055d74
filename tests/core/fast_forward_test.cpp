// Fast-forward: a step runs several whole frames of unchanged length and draws only the last, so the
// game goes the same way frame for frame; a change made during a step takes effect within that step.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"

using ka::World;

namespace {
constexpr float kFrame = 1.f / 60.f;

// Counts what the frame loop does and lets a test act in a given frame.
struct Tally : ka::System {
    int frames = 0, fixed_steps = 0, renders = 0;
    std::vector<float> deltas;
    void input(World& w) override {
        ++frames;
        deltas.push_back(w.time().delta);
    }
    void fixed_step(World&, float) override { ++fixed_steps; }
    void render(World&) override { ++renders; }
};

class InFrame : public ka::Component {
public:
    std::function<void(std::uint64_t frame)> act;
    std::string type_name() const override { return "InFrame"; }
    void on_frame() override { act(time().frame); }
};

struct Loop {
    World world;
    Tally& tally = world.add_system(std::make_unique<Tally>());
    InFrame& script = world.create("script").add<InFrame>();
    Loop() {
        script.act = [](std::uint64_t) {};
        world.bring_to_life(script.object());
    }
};
}  // namespace

TEST(FastForward, EachStepRunsWholeFramesOfTheSameLengthAndDrawsTheLast) {
    Loop normal, fast;
    for (int i = 0; i < 12; ++i) normal.world.step(kFrame);
    fast.world.set_fast_forward(4);
    for (int i = 0; i < 3; ++i) fast.world.step(kFrame);
    EXPECT_EQ(fast.tally.frames, 12);
    EXPECT_EQ(fast.tally.renders, 3);
    EXPECT_EQ(fast.tally.deltas, normal.tally.deltas);
    EXPECT_EQ(fast.tally.fixed_steps, normal.tally.fixed_steps);
    EXPECT_EQ(fast.world.time().time, normal.world.time().time);
    EXPECT_EQ(fast.world.time().scale, 1);
}

TEST(FastForward, AChangeDuringAStepTakesEffectWithinIt) {
    Loop slower;
    slower.world.set_fast_forward(4);
    slower.script.act = [&](std::uint64_t frame) {
        if (frame == 2) slower.world.set_fast_forward(1);
    };
    slower.world.step(kFrame);
    EXPECT_EQ(slower.tally.frames, 2);
    EXPECT_EQ(slower.tally.renders, 1) << "the step that ended early was not drawn";

    Loop faster;
    faster.script.act = [&](std::uint64_t frame) {
        if (frame == 1) faster.world.set_fast_forward(2);
    };
    faster.world.step(kFrame);
    EXPECT_EQ(faster.tally.frames, 2);
    EXPECT_EQ(faster.tally.renders, 1);
}

TEST(FastForward, StaysWithinItsRangeAndEndsWithTheScene) {
    World world;
    world.set_fast_forward(0);
    EXPECT_EQ(world.fast_forward(), 1);
    world.set_fast_forward(100);
    EXPECT_EQ(world.fast_forward(), World::kMaxFastForward);
    world.unload_scene_objects();
    EXPECT_EQ(world.fast_forward(), 1);
}
