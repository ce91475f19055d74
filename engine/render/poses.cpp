// The pose of each state as a function of time. Angles follow the game's convention: positive
// pitch swings a hanging limb backwards, positive roll swings it towards the character's right.
#include "engine/render/poses.hpp"

#include <cmath>

namespace ka {

namespace {

constexpr float kTau = 6.2831853f;

quat turn(float pitch, float yaw, float roll) { return euler_degrees({pitch, yaw, roll}); }
float wave(float seconds, float hertz, float phase = 0) { return std::sin(kTau * (seconds * hertz + phase)); }

Pose idle(float t) {
    // Slow breathing: the chest rises, the arms drift out a little, the head looks about.
    Pose p;
    const float breath = wave(t, 0.4f);
    p.figure_offset = {0, 0.012f * (breath + 1), 0};
    p.body = turn(1.5f * breath, 0, 0);
    p.head = turn(-2 * breath, 6 * wave(t, 0.13f), 0);
    p.arm_left = turn(0, 0, -6 - 3 * breath);
    p.arm_right = turn(0, 0, 6 + 3 * breath);
    return p;
}

Pose run(float t) {
    const float hz = 2.4f;
    const float stride = wave(t, hz);
    Pose p;
    p.figure_offset = {0, 0.06f * std::abs(wave(t, hz, 0.25f)), 0};
    p.figure = turn(10, 0, 0);  // leaning into the run
    p.body = turn(0, 8 * stride, 0);
    p.head = turn(-8, -6 * stride, 0);
    p.leg_left = turn(-45 * stride, 0, 0);
    p.leg_right = turn(45 * stride, 0, 0);
    p.arm_left = turn(50 * stride, 0, -12);
    p.arm_right = turn(-50 * stride, 0, 12);
    return p;
}

Pose fall(float t) {
    // Flailing: arms thrown up and windmilling, legs kicking, leaning back.
    Pose p;
    p.figure = turn(-15 + 6 * wave(t, 1.5f), 0, 5 * wave(t, 1.1f));
    p.head = turn(-15, 10 * wave(t, 2.2f), 0);
    p.arm_left = turn(35 * wave(t, 3.1f), 0, -150 + 25 * wave(t, 4.3f));
    p.arm_right = turn(35 * wave(t, 3.1f, 0.5f), 0, 150 + 25 * wave(t, 4.3f, 0.3f));
    p.leg_left = turn(-35 * wave(t, 3.7f), 0, -10);
    p.leg_right = turn(-35 * wave(t, 3.7f, 0.5f), 0, 10);
    return p;
}

Pose spin(float t) {
    // Knocked silly: the figure whirls about its feet and wobbles, arms flung out.
    Pose p;
    p.figure = turn(0, std::fmod(t * 720.f, 360.f), 0) * turn(8 * wave(t, 1.7f), 0, 8 * wave(t, 1.7f, 0.25f));
    p.head = turn(0, 0, 12 * wave(t, 2.5f));
    p.arm_left = turn(0, 0, -85 + 10 * wave(t, 3.f));
    p.arm_right = turn(0, 0, 85 - 10 * wave(t, 3.f));
    p.leg_left = turn(0, 0, -12);
    p.leg_right = turn(0, 0, 12);
    return p;
}

Pose victory(float t) {
    // A little dance: hops on the beat, hips swaying, both arms waving overhead.
    const float hz = 1.6f;
    Pose p;
    p.figure_offset = {0, 0.16f * std::max(0.f, wave(t, hz * 2)), 0};
    p.figure = turn(0, 20 * wave(t, hz * 0.5f), 0);
    p.body = turn(0, 0, 10 * wave(t, hz));
    p.head = turn(-10, 0, -12 * wave(t, hz));
    p.arm_left = turn(0, 0, -160 + 20 * wave(t, hz * 2));
    p.arm_right = turn(0, 0, 160 - 20 * wave(t, hz * 2, 0.5f));
    p.leg_left = turn(-20 * std::max(0.f, wave(t, hz)), 0, -5);
    p.leg_right = turn(-20 * std::max(0.f, -wave(t, hz)), 0, 5);
    return p;
}

}  // namespace

std::string_view anim_state_name(AnimState state) {
    switch (state) {
        case AnimState::Idle: return "Idle";
        case AnimState::Run: return "Run";
        case AnimState::Fall: return "Fall";
        case AnimState::Spin: return "Spin";
        case AnimState::Victory: return "Victory";
    }
    return "Idle";
}

Pose pose_at(AnimState state, float t) {
    switch (state) {
        case AnimState::Idle: return idle(t);
        case AnimState::Run: return run(t);
        case AnimState::Fall: return fall(t);
        case AnimState::Spin: return spin(t);
        case AnimState::Victory: return victory(t);
    }
    return idle(t);
}

Pose blend(const Pose& a, const Pose& b, float w) {
    Pose p;
    p.figure_offset = glm::mix(a.figure_offset, b.figure_offset, w);
    p.figure = glm::slerp(a.figure, b.figure, w);
    p.body = glm::slerp(a.body, b.body, w);
    p.head = glm::slerp(a.head, b.head, w);
    p.arm_left = glm::slerp(a.arm_left, b.arm_left, w);
    p.arm_right = glm::slerp(a.arm_right, b.arm_right, w);
    p.leg_left = glm::slerp(a.leg_left, b.leg_left, w);
    p.leg_right = glm::slerp(a.leg_right, b.leg_right, w);
    return p;
}

}  // namespace ka
