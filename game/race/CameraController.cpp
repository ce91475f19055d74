// The race camera.
#include "game/race/CameraController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/accessibility/accessibility.hpp"
#include "game/race/Gamemanager.hpp"

namespace knockabout {

namespace {
const ka::vec3 kCameraOffset{0, 3.8f, -5.9f};
// The arm from the player back to the camera shortens in front of a wall behind the player (the start
// pad's back wall, a barrier) so the view never looks through it: probed at the height of a low wall,
// stopping a little short of it, never shorter than under half its length (the camera then rides above the low wall).
constexpr float kWallProbeHeight = 0.6f;
constexpr float kWallMargin = 0.4f;
constexpr float kShortestArm = 0.45f;
constexpr float kArmReturnPerSecond = 1.5f;  // a freed arm lets out gently rather than jumping back
// Come in close, the camera keeps most of its height and looks at the player's chest rather than the
// feet, so the course ahead stays in view instead of the player's back filling it.
constexpr float kHeightKeptWhenClose = 0.65f;
constexpr float kAimLiftWhenClose = 1.2f;
// Reduced motion: how quickly the rig closes on the player, as a share per second of the gap left; a run
// is followed closely, a hop hardly lifts the view.
constexpr float kSteadyAcrossPerSecond = 8;
constexpr float kSteadyUpPerSecond = 2;

bool is_racer(const ka::Object* o) { return o && (o->compare_tag("Player") || o->compare_tag("Human")); }
}  // namespace

void CameraController::bind(ka::Binding& b) {
    b.required_field("Target", Target);
    b.required_field("TargetOs", TargetOs);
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
    if (accessibility(world()).reduced_motion) {
        transform().set_position(TargetOs->transform.position());
        start(TimewaitFllow());
        return;
    }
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
    transform().set_position(FollowStep(transform().position(), Target->transform.position()));
    TouchOrbit();
    FitArm();
    // A steadier follow looks where the rig is, so the view does not tilt with every hop either.
    const ka::vec3 aim = accessibility(world()).reduced_motion ? transform().position() : Target->transform.position();
    if (ka::Object* cam = main_camera()) cam->transform.look_at(aim + ka::vec3(0, kAimLiftWhenClose * closeness(), 0));
}

ka::vec3 CameraController::FollowStep(ka::vec3 at, ka::vec3 player) const {
    if (!accessibility(world()).reduced_motion) return glm::mix(at, player, std::clamp(SmoothSpeed, 0.f, 1.f));
    const float dt = time().delta;
    const float across = 1 - std::exp(-kSteadyAcrossPerSecond * dt);
    const float up = 1 - std::exp(-kSteadyUpPerSecond * dt);
    return {at.x + (player.x - at.x) * across, at.y + (player.y - at.y) * up, at.z + (player.z - at.z) * across};
}

float CameraController::closeness() const { return (1 - arm_) / (1 - kShortestArm); }

float CameraController::clear_arm() const {
    auto* physics = world().service<ka::PhysicsWorld>();
    if (!physics) return 1;
    ka::vec3 back = transform().rotation() * kCameraOffset;
    back.y = 0;
    const float reach = glm::length(back);
    if (reach < 1e-3f) return 1;
    back /= reach;
    ka::vec3 from = Target->transform.position() + ka::vec3(0, kWallProbeHeight, 0);
    float travelled = 0;
    // Racers in the way are looked past: only the course holds the camera back.
    for (int i = 0; i < 8 && travelled < reach; ++i) {
        const auto hit = physics->raycast(from, back, reach - travelled);
        if (!hit) return 1;
        if (!is_racer(hit->object)) return std::clamp((travelled + hit->distance - kWallMargin) / reach, kShortestArm, 1.f);
        travelled += hit->distance + 0.05f;
        from = hit->point + back * 0.05f;
    }
    return 1;
}

void CameraController::FitArm() {
    ka::Object* cam = main_camera();
    if (!cam) return;
    const float wanted = clear_arm();
    arm_ = wanted < arm_ ? wanted : std::min(wanted, arm_ + kArmReturnPerSecond * time().delta);
    const float height = kCameraOffset.y * (1 - (1 - kHeightKeptWhenClose) * closeness());
    cam->transform.set_local_position({kCameraOffset.x * arm_, height, kCameraOffset.z * arm_});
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
