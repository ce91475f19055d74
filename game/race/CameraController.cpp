// The race camera.
#include "game/race/CameraController.hpp"

#include <algorithm>

#include "engine/core/screen.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/race/Gamemanager.hpp"

namespace knockabout {

namespace {
const ka::vec3 kCameraOffset{0, 3.8f, -5.9f};
}

void CameraController::bind(ka::Binding& b) {
    b.field("Target", Target);
    b.field("TargetOs", TargetOs);
    b.field("Time", Time);
}

void CameraController::on_create() {
    isflllowPlayer = false;
    if (!Instance) Instance = this;
}

void CameraController::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

ka::Object* CameraController::main_camera() {
    if (ka::Object* cached = main_camera_.get()) return cached;
    // The rig's own camera first; looked up once, since a tag search walks every object.
    for (ka::Object* c : world().find_all_with_tag("MainCamera"))
        if (c->is_descendant_of(object())) return (main_camera_ = c).get();
    return (main_camera_ = world().find_with_tag("MainCamera")).get();
}

void CameraController::on_start() {
    if (ka::Object* cam = main_camera()) cam->transform.set_local_position(kCameraOffset);
    auto& tweens = world().require<ka::TweenSystem>();
    tweens.sequence(object())
        .append(tweens.move(object(), TargetOs->transform.position(), Time).ease(ka::Ease::InQuad))
        .on_complete([this] { start(TimewaitFllow()); });
}

ka::Sequence CameraController::TimewaitFllow() {
    co_await ka::wait_seconds(1);
    if (Gamemanager::Instance) Gamemanager::Instance->RUN();
    isflllowPlayer = true;
}

void CameraController::on_frame() {
    if (!isflllowPlayer) return;
    const float t = std::clamp(SmoothSpeed, 0.f, 1.f);
    transform().set_position(glm::mix(transform().position(), Target->transform.position(), t));
    if (ka::Object* cam = main_camera()) cam->transform.look_at(Target->transform.position());
    TouchOrbit();
}

CameraController::Orbit CameraController::orbit(float x_at_begin, float y_at_begin, ka::vec2 travel,
                                                 ka::vec2 screen_size) {
    float y = y_at_begin - travel.y * 90.f / screen_size.y;
    if (y < 0) y += 360;
    if (y > 360) y -= 360;
    const float dx = travel.x * 180.f / screen_size.x;
    float x = (y > 90 && y < 270) ? x_at_begin - dx : x_at_begin + dx;
    if (x < 0) x += 360;
    if (x > 360) x -= 360;
    if (y > 180 && y <= 350) y = 350;
    else if (y >= 25 && y <= 180) y = 25;
    return {x, y};
}

void CameraController::TouchOrbit() {
    auto* input = world().service<ka::InputSystem>();
    if (!input) return;
    // The first touch that is free of the joystick, the jump button and the interface turns the view;
    // a thumb on the joystick steers without swinging the camera.
    const ka::Touch* touch = nullptr;
    for (const ka::Touch& t : input->touches()) {
        if (orbit_finger_ ? t.id == *orbit_finger_ : (t.phase == ka::TouchPhase::Began && !input->claimed(t.id))) {
            touch = &t;
            break;
        }
    }
    if (!touch) {
        orbit_finger_.reset();
        return;
    }
    if (touch->phase == ka::TouchPhase::Began) {
        orbit_finger_ = touch->id;
        firstpoint = {touch->position, 0};
        xAngTemp = xAngle;
        yAngTemp = yAngle;
    }
    if (touch->phase == ka::TouchPhase::Moved) {
        secondpoint = {touch->position, 0};
        const ka::Screen* screen = world().service<ka::Screen>();
        const ka::vec2 size = screen ? ka::vec2(screen->width, screen->height) : ka::vec2(1920, 1080);
        const Orbit o = orbit(xAngTemp, yAngTemp, ka::vec2(secondpoint - firstpoint), size);
        xAngle = o.x;
        yAngle = o.y;
        transform().set_euler({yAngle, xAngle, 0});
    }
    if (touch->phase == ka::TouchPhase::Ended) orbit_finger_.reset();
}

}  // namespace knockabout
