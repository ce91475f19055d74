// Trigger handling, cross-fades and writing the pose onto the body pieces.
#include "engine/render/animator.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace ka {

namespace {
// Turns named triggers into animation states and writes the resulting pose onto the character's
// parts. set_trigger maps a name to a state and enter starts a cross-fade from the pose last
// shown. Each on_frame then advances the clocks, computes the target pose, blends it and hands it
// to apply_pose. The parts and their rest transforms are found by bind_rig on first use and kept,
// so poses are offsets from how the figure was built.
std::optional<AnimState> state_for_trigger(const std::string& name) {
    if (name == "Idle" || name == "idle") return AnimState::Idle;
    if (name == "Run") return AnimState::Run;
    if (name == "Fall") return AnimState::Fall;
    if (name == "Spin") return AnimState::Spin;
    if (name == "Victory") return AnimState::Victory;
    return std::nullopt;
}
}  // namespace

void Animator::bind(Binding& b) {
    b.field("speed", speed);
    b.operation("SetTrigger", [this](const OpArg& arg) { set_trigger(arg.as_string()); });
}

void Animator::set_trigger(const std::string& name) {
    if (name.empty()) return;  // racers send an empty trigger after some contacts: nothing to do
    const auto state = state_for_trigger(name);
    if (!state) {
        // insert reports true just for a name not seen before, so a trigger repeated every frame
        // logs once.
        if (reported_.insert(name).second)
            log::error(object().path() + ": Animator has no trigger \"" + name + "\"");
        return;
    }
    // Repeating the current trigger must not restart the state or its fade.
    if (*state != state_) enter(*state);
}

void Animator::enter(AnimState state) {
    // pose_ may itself be half blended, so a trigger in the middle of a fade continues without a
    // jump.
    from_pose_ = pose_;
    state_ = state;
    state_time_ = 0;
    fade_time_ = 0;
}

// For example, 0.05 s into the 0.15 s fade gives a weight of 1/3.
float Animator::blend_weight() const { return std::clamp(fade_time_ / kCrossFade, 0.f, 1.f); }

void Animator::on_frame() {
    // speed scales the fade as well: at speed 2 it is over after 0.075 s.
    const float dt = time().delta * speed;
    state_time_ += dt;
    fade_time_ += dt;
    const Pose target = pose_at(state_, state_time_);
    pose_ = blend_weight() < 1 ? blend(from_pose_, target, blend_weight()) : target;
    apply_pose();
}

bool Animator::bind_rig() {
    // Once the figure is gone the lookup runs again, which picks up a rebuilt Model and its new
    // rest transforms.
    if (rig_ && rig_->figure.object) return true;
    Object* figure = object().find("Model");
    if (!figure) return false;
    auto part = [figure](std::string_view path) {
        Part p;
        if (Object* o = path.empty() ? figure : figure->find(path)) {
            p.object = o;
            p.rest_position = o->transform.local_position();
            p.rest_rotation = o->transform.local_rotation();
        }
        return p;
    };
    rig_ = Rig{part(""),          part("Body"),          part("Body/Head"), part("Body/ArmL"),
               part("Body/ArmR"), part("LegL"),          part("LegR")};
    return true;
}

void Animator::apply_pose() {
    if (!bind_rig()) return;
    auto turn = [](Part& part, const quat& q) {
        // Multiplying from the stored rest rotation, not the current one, keeps turns from piling
        // up over frames.
        if (Object* o = part.object.get()) o->transform.set_local_rotation(part.rest_rotation * q);
    };
    if (Object* figure = rig_->figure.object.get()) {
        figure->transform.set_local_position(rig_->figure.rest_position + pose_.figure_offset);
        figure->transform.set_local_rotation(rig_->figure.rest_rotation * pose_.figure);
    }
    turn(rig_->body, pose_.body);
    turn(rig_->head, pose_.head);
    turn(rig_->arm_left, pose_.arm_left);
    turn(rig_->arm_right, pose_.arm_right);
    turn(rig_->leg_left, pose_.leg_left);
    turn(rig_->leg_right, pose_.leg_right);
}

}  // namespace ka
