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

bool AutopilotRoute::bar_ahead(const PlayerController& player) const {
    auto* physics = world().service<ka::PhysicsWorld>();
    if (!physics) return false;
    const ka::vec3 knee = player.transform().position() + ka::vec3(0, 0.35f, 0);
    for (const ka::vec3 dir : {player.transform().forward(), player.transform().right(), -player.transform().right()}) {
        const auto hit = physics->raycast(knee, dir, 1.3f, player.Rig);
        if (hit && hit->object && hit->object->compare_tag("RaildVer")) return true;
    }
    return false;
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
        // Riding: walk on while there is floor just ahead, and wait at the platform's edge until the
        // platform has brought the far side up to it.
        auto* physics = world().service<ka::PhysicsWorld>();
        const ka::vec3 here = player->transform().position();
        ka::vec3 to = points[next_]->transform.position() - here;
        to.y = 0;
        if (glm::length(to) < 1e-4f) return false;
        const ka::vec3 ahead = here + glm::normalize(to) * kEdgeLook + ka::vec3(0, 1, 0);
        if (!physics || !physics->raycast(ahead, {0, -1, 0}, 2, player->Rig)) return true;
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

std::vector<ka::vec3> AutopilotRoute::positions() const {
    std::vector<ka::vec3> out;
    for (const ka::Object* p : points)
        if (p) out.push_back(p->transform.position());
    return out;
}

void AutopilotRoute::on_frame() {
    if (!engaged_) return;
    PlayerController* player = find_player(world());
    if (!player || next_ >= static_cast<int>(points.size())) return;
    const ka::vec3 here = player->transform().position();
    const ka::vec3 goal = points[next_]->transform.position();
    const float distance = glm::length(flat(goal - here));
    // A low bar sweeping in front of the knees is hopped over, as a thumb on the jump button would.
    if (player->Ground && !player->Jump && bar_ahead(*player)) world().require<ka::InputSystem>().press_jump();
    // Sent back to a checkpoint: pick the route up again at the way-point nearest to where it stands.
    if (glm::length(here - last_position_) > 2.5f && last_position_ != ka::vec3(0)) {
        int nearest = 0;
        for (int i = 1; i < static_cast<int>(points.size()); ++i)
            if (glm::distance(points[i]->transform.position(), here) <
                glm::distance(points[nearest]->transform.position(), here))
                nearest = i;
        next_ = nearest;
        jumped_at_ = -1;
    }
    last_position_ = here;
    const bool jump_point = is(jumps, next_);
    if (jump_point && distance < kJumpReach && jumped_at_ != next_ && player->Ground && !player->Jump &&
        player->CheckColision) {
        world().require<ka::InputSystem>().press_jump();
        jumped_at_ = next_;
    }
    // Way-points are reached on the level of the route or above it (after a bounce, a ride); a jump
    // point only once the jump is under way.
    const bool reached = distance < kReached && here.y > goal.y - 1.0f;
    if (reached && (!jump_point || jumped_at_ == next_)) ++next_;
}

}  // namespace knockabout
