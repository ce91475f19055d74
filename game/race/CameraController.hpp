// The race camera rig: flies in from its scene position, opens the race one second later, then follows
// the player with the camera looking at it, and orbits when a free finger (not on the joystick, the
// jump button or a button) drags across the screen. In front of a wall behind the player the camera
// comes in closer rather than look through it. With reduced motion it starts where the fly-in ends and
// follows more steadily.
#pragma once
#include <optional>

#include "engine/core/component.hpp"

namespace knockabout {

class CameraController : public ka::Component {
public:
    static inline CameraController* Instance = nullptr;

    std::string type_name() const override { return "CameraController"; }
    void bind(ka::Binding& b) override;
    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void on_destroy() override;

    ka::Sequence TimewaitFllow();

    ka::Object* Target = nullptr;
    float SmoothSpeed = 5;
    bool isflllowPlayer = false;
    ka::Object* TargetOs = nullptr;
    float Time = 3;
    ka::vec3 firstpoint{0};
    ka::vec3 secondpoint{0};
    float xAngle = 0;
    float yAngle = 0;
    float xAngTemp = 0;
    float yAngTemp = 0;

    // The drag mapping: from the angles when the touch began and the finger's travel in pixels to the
    // rig's new yaw and pitch, the pitch held to 10 degrees up and 25 down.
    struct Orbit {
        float x, y;
    };
    static Orbit orbit(float x_at_begin, float y_at_begin, ka::vec2 travel, ka::vec2 screen_size);

private:
    ka::Object* main_camera();
    void TouchOrbit();
    // Where the rig goes this frame on its way to the player: onto it, or with reduced motion a steadier
    // trail that takes the shake out of hops and bumps.
    ka::vec3 FollowStep(ka::vec3 at, ka::vec3 player) const;
    // Keeps the camera in front of walls behind the player.
    void FitArm();
    float clear_arm() const;
    // 0 with the arm at full length, 1 at its shortest.
    float closeness() const;
    ka::Handle<ka::Object> main_camera_;
    std::optional<int> orbit_finger_;
    float arm_ = 1;  // the camera's share of its full distance from the player
};

}  // namespace knockabout
