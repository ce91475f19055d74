// Drives a character's parts from named triggers: each trigger starts a procedural state, and the
// pose cross-fades from what was showing into it. It runs in game time, so a paused race freezes it.
//
// The body pieces it moves are found by name under its object: Model (the whole figure), Model/Body,
// Model/Body/Head, Model/Body/ArmL, Model/Body/ArmR, Model/LegL, Model/LegR. Missing parts are
// simply not moved; the state machine works the same.
#pragma once
#include <optional>
#include <set>
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/poses.hpp"

namespace ka {

class Animator : public Component {
public:
    static constexpr float kCrossFade = 0.15f;

    std::string type_name() const override { return "Animator"; }
    void bind(Binding& b) override;
    void on_frame() override;

    // "Idle" or "idle", "Run", "Fall", "Spin", "Victory". Other names, and the empty name, change nothing.
    void set_trigger(const std::string& name);
    AnimState current_state() const { return state_; }
    std::string_view current_state_name() const { return anim_state_name(state_); }
    // 0 right after a trigger, 1 once the cross-fade is over.
    float blend_weight() const;
    float state_time() const { return state_time_; }
    // The pose shown this frame.
    const Pose& pose() const { return pose_; }

    float speed = 1;

private:
    struct Part {
        Handle<Object> object;
        vec3 rest_position{0};
        quat rest_rotation{1, 0, 0, 0};
    };
    struct Rig {
        Part figure, body, head, arm_left, arm_right, leg_left, leg_right;
    };
    void enter(AnimState state);
    bool bind_rig();
    void apply_pose();

    AnimState state_ = AnimState::Idle;
    float state_time_ = 0;
    float fade_time_ = kCrossFade;
    Pose from_pose_;
    Pose pose_;
    std::optional<Rig> rig_;
    std::set<std::string> reported_;
};

}  // namespace ka
