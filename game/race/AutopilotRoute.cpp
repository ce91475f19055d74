// Following a course's route with the joystick.
#include "game/race/AutopilotRoute.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/race/PlayerController.hpp"

namespace knockabout {

namespace {
PlayerController* find_player(const ka::World& world) {
    ka::Object* o = world.find_with_tag("Player");
    return o ? o->get<PlayerController>() : nullptr;
}
ka::vec2 flat(ka::vec3 v) { return {v.x, v.z}; }
}  // namespace

void AutopilotRoute::engage() {
    auto* input = world().service<ka::InputSystem>();
    if (!input || engaged_) return;
    engaged_ = true;
    ka::Handle<AutopilotRoute> self(this);
    input->set_autopilot([self]() -> std::optional<ka::vec2> {
        if (AutopilotRoute* route = self.get()) return route->steer();
        return std::nullopt;
    });
}

void AutopilotRoute::on_destroy() {
    if (!engaged_) return;
    if (auto* input = world().service<ka::InputSystem>()) input->set_autopilot({});
}

bool AutopilotRoute::is(const std::vector<int>& list, int index) const {
    return std::find(list.begin(), list.end(), index) != list.end();
}

bool AutopilotRoute::waiting() const {
    PlayerController* player = find_player(world());
    if (!player) return true;
    if (is(rides, next_)) {
        // Board only when the platform is under the way-point.
        auto* physics = world().service<ka::PhysicsWorld>();
        const ka::vec3 above = points[next_]->transform.position() + ka::vec3(0, 2, 0);
        if (!physics || !physics->raycast(above, {0, -1, 0}, 3, player->Rig)) return true;
    }
    if (next_ > 0 && is(rides, next_ - 1)) {
        // Riding: stay put until the platform has brought the next way-point close.
        const ka::vec2 to = flat(points[next_]->transform.position() - player->transform().position());
        if (glm::length(to) > 2.0f) return true;
    }
    return false;
}

ka::vec2 AutopilotRoute::steer() const {
    PlayerController* player = find_player(world());
    if (!player || next_ >= static_cast<int>(points.size()) || waiting()) return {0, 0};
    const ka::vec2 to = flat(points[next_]->transform.position() - player->transform().position());
    if (glm::length(to) < 1e-4f) return {0, 0};
    ka::vec2 f = player->cam ? flat(player->cam->transform.forward()) : ka::vec2(0, 1);
    ka::vec2 r = player->cam ? flat(player->cam->transform.right()) : ka::vec2(1, 0);
    f = glm::length(f) > 1e-6f ? glm::normalize(f) : ka::vec2(0, 1);
    r = glm::length(r) > 1e-6f ? glm::normalize(r) : ka::vec2(1, 0);
    const ka::vec2 dir = glm::normalize(to);
    ka::vec2 axes{glm::dot(dir, r), glm::dot(dir, f)};
    return glm::length(axes) > 1e-6f ? glm::normalize(axes) : axes;
}

void AutopilotRoute::on_frame() {
    if (!engaged_) return;
    PlayerController* player = find_player(world());
    if (!player || next_ >= static_cast<int>(points.size())) return;
    const ka::vec3 here = player->transform().position();
    const ka::vec3 goal = points[next_]->transform.position();
    const float distance = glm::length(flat(goal - here));
    if (is(jumps, next_) && distance < 1.6f && jumped_at_ != next_ && player->Ground && !player->Jump) {
        world().require<ka::InputSystem>().press_jump();
        jumped_at_ = next_;
    }
    // Way-points are reached on the level of the route or above it (after a bounce, a ride).
    if (distance < kReached && here.y > goal.y - 1.0f) ++next_;
}

}  // namespace knockabout
