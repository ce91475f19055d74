// NavAgent: finding its place on the mesh, planning, and steering its body along the path's corners.
#include "engine/nav/nav_agent.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/nav/agent_state.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/physics/body.hpp"

namespace ka {

using nav_detail::PathState;
using nav_detail::to_vec3;
using nav_detail::xyz;

namespace {

constexpr int kCorners = 4;
constexpr int kMaxStraight = 64;
// Beyond this the body has left its place on the mesh (knocked away, carried off, airborne).
constexpr float kDriftAcross = 1.0f;
// Searching for the agent's place: near its last one while walking, wider after a release.
vec3 near_reach(const NavMeshParams& p) { return {p.agent_radius + kDriftAcross, p.agent_height, p.agent_radius + kDriftAcross}; }
constexpr vec3 kReleaseReach{3, 10, 3};
// A stopped body stands on the floor when its feet are this close to the mesh (which keeps a radius off
// walls and edges) and it is not rising or falling faster (a fall gains about 0.16 m/s a step).
constexpr vec3 kFooting{1.0f, 0.4f, 1.0f};
constexpr float kFootingRise = 0.15f;

vec3 across(vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

NavAgent::NavAgent() : state_(std::make_unique<nav_detail::AgentState>()) {}
NavAgent::~NavAgent() = default;

void NavAgent::bind(Binding& b) {
    b.field("speed", speed_);
    b.field("angular_speed", angular_speed_);
    b.field("acceleration", acceleration_);
}

void NavAgent::on_enable() {
    state_->rejoin = true;
    if (auto* nav = world().service<NavigationWorld>()) nav->add_agent(*this);
    else log::error(object().path() + ": NavAgent needs the navigation world, which is not installed");
}

void NavAgent::on_disable() {
    if (auto* nav = world().service<NavigationWorld>()) nav->remove_agent(*this);
}

void NavAgent::on_destroy() { on_disable(); }

vec3 NavAgent::position() const { return transform().position(); }

void NavAgent::set_stopped(bool stopped) {
    if (stopped_ && !stopped) state_->rejoin = true;
    if (!stopped_ && stopped && state_->walked) {
        // Feet planted: the walk ends here, and whatever moves the body next starts from rest.
        if (Body* body = object().get<Body>()) {
            body->set_velocity({0, body->velocity().y, 0});
            state_->velocity_writes = body->velocity_writes();
        }
        state_->velocity = vec3(0);
        state_->walked = false;
    }
    stopped_ = stopped;
}

void NavAgent::set_destination(vec3 destination) {
    destination_ = destination;
    has_destination_ = true;
    state_->path = PathState::Pending;
}

bool NavAgent::calculate_path_now() {
    if (!has_destination_) return false;
    auto* nav = world().service<NavigationWorld>();
    nav_detail::Mesh* mesh = nav ? nav->mesh() : nullptr;
    if (!mesh) return false;
    auto& s = *state_;
    s.path = PathState::Pending;
    const auto place = nav_detail::nearest_point(*mesh, position(), kReleaseReach);
    s.joined = place.has_value();
    if (place) s.corridor.reset(place->poly, xyz(place->point));
    return plan(*mesh);
}

bool NavAgent::reached_end_of_path() const { return state_->path == PathState::Valid && arrived(); }
bool NavAgent::arrived() const { return state_->remaining <= kArrivalRadius || state_->without_gain >= kGainTime; }
bool NavAgent::path_pending() const { return state_->path == PathState::Pending; }
bool NavAgent::has_path() const { return state_->path == PathState::Valid; }
float NavAgent::remaining_distance() const {
    return state_->path == PathState::Valid ? state_->remaining : std::numeric_limits<float>::infinity();
}

void NavAgent::mesh_changed() {
    auto& s = *state_;
    s.joined = false;
    s.rejoin = true;
    if (s.path == PathState::Valid) s.path = PathState::Pending;
    s.generation = 0;
}

// ---- each fixed step ----

void NavAgent::update(nav_detail::Mesh& mesh, float dt) {
    auto& s = *state_;
    Body* body = object().get<Body>();
    const vec3 at = position();
    s.walked = false;
    auto join = [&](vec3 reach) {
        auto place = nav_detail::nearest_point(mesh, at, reach);
        s.joined = place.has_value();
        if (!place) return false;
        s.corridor.reset(place->poly, xyz(place->point));
        if (has_destination_) s.path = PathState::Pending;
        return true;
    };

    // Tiles rebuilt under a cut: a path through them is planned again.
    if (s.generation != mesh.generation) {
        s.generation = mesh.generation;
        if (s.joined && !mesh.navmesh->isValidPolyRef(s.corridor.getFirstPoly())) s.rejoin = true;
        if (s.path == PathState::Valid)
            for (int i = 0; i < s.corridor.getPathCount(); ++i)
                if (!mesh.navmesh->isValidPolyRef(s.corridor.getPath()[i])) {
                    s.path = PathState::Pending;
                    break;
                }
    }

    if (stopped_) {
        // Physics has the body; a path asked for meanwhile is planned from where the body is.
        if (s.path == PathState::Pending && has_destination_ && join(kReleaseReach)) plan(mesh);
        if (body) stand(mesh, *body, dt);
        return;
    }
    if (s.rejoin || !s.joined) {
        if (!join(s.rejoin ? kReleaseReach : near_reach(mesh.params))) return;  // off the mesh: left to physics
        s.rejoin = false;
    } else {
        s.corridor.movePosition(xyz(at), mesh.query.get(), &mesh.filter);
        const vec3 place = to_vec3(s.corridor.getPos());
        const bool drifted = glm::length(across(at - place)) > kDriftAcross ||
                             std::abs(at.y - place.y) > mesh.params.agent_height;
        if (drifted && !join(near_reach(mesh.params))) return;
    }
    if (s.path == PathState::Pending) plan(mesh);
    // Without a path the agent stands where it is, still carried by any push.
    if (s.path == PathState::Valid) steer(mesh, body, dt);
    else walk_at(mesh, body, vec3(0), dt);
}

void NavAgent::stand(nav_detail::Mesh& mesh, Body& body, float dt) {
    auto& s = *state_;
    const bool moved_by_script = body.velocity_writes() != s.velocity_writes;
    const vec3 v = body.velocity();
    const vec3 at = position();
    const auto below = nav_detail::nearest_point(mesh, at, kFooting);
    // Held up by the floor: no vertical speed, and none gained from gravity since the last step (at the
    // top of a hop the vertical speed is near zero too, but it keeps falling).
    const bool held_up = std::abs(v.y) < kFootingRise && std::abs(v.y - s.last_vertical_speed) < kFootingRise / 2;
    s.last_vertical_speed = v.y;
    const bool on_feet = below && std::abs(at.y - below->point.y) < kFooting.y && held_up;
    // Shoved by another racer or sliding on after a move, it stops on its feet as a walker would; a
    // velocity a script gave since the last step (a scripted run, a push) is left to act.
    if (on_feet && !moved_by_script) {
        const vec3 horizontal = across(v);
        const float speed = glm::length(horizontal);
        const float slower = std::max(0.f, speed - acceleration_ * dt);
        if (speed > 0) body.set_velocity(vec3(0, v.y, 0) + horizontal * (slower / speed));
    }
    s.velocity_writes = body.velocity_writes();
}

bool NavAgent::plan(nav_detail::Mesh& mesh) {
    auto& s = *state_;
    if (!has_destination_) {
        s.path = PathState::None;
        return false;
    }
    if (!s.joined) return false;  // still pending: planned once the agent is back on the mesh
    const auto target = nav_detail::nearest_point_anywhere(mesh, destination_);
    if (!target) {
        s.path = PathState::None;
        return false;
    }
    dtPolyRef polys[nav_detail::AgentState::kMaxPath];
    int count = 0;
    const dtStatus status = mesh.query->findPath(s.corridor.getFirstPoly(), target->poly, s.corridor.getPos(),
                                                 xyz(target->point), &mesh.filter, polys, &count,
                                                 nav_detail::AgentState::kMaxPath);
    if (dtStatusFailed(status) || count == 0) {
        s.path = PathState::None;
        return false;
    }
    vec3 end = target->point;
    if (polys[count - 1] != target->poly) {
        // Partial: as close to the destination as the reachable polygons come.
        float closest[3];
        mesh.query->closestPointOnPoly(polys[count - 1], xyz(target->point), closest, nullptr);
        end = to_vec3(closest);
    }
    s.corridor.setCorridor(xyz(end), polys, count);
    s.path = PathState::Valid;
    s.generation = mesh.generation;
    measure(mesh);
    s.gain_mark = s.remaining;
    s.without_gain = 0;
    return true;
}

void NavAgent::measure(nav_detail::Mesh& mesh) {
    auto& s = *state_;
    float points[3 * kMaxStraight];
    int count = 0;
    mesh.query->findStraightPath(s.corridor.getPos(), s.corridor.getTarget(), s.corridor.getPath(),
                                 s.corridor.getPathCount(), points, nullptr, nullptr, &count, kMaxStraight);
    // Across only: Detour finds the height on a polygon's border (where an agent pressed against a rail
    // stands) unreliably and keeps the last one it found, which can be a ramp's foot; a height error must
    // never read as distance still to walk.
    vec3 previous = across(to_vec3(s.corridor.getPos()));
    float distance = 0;
    for (int i = 0; i < count; ++i) {
        const vec3 p = across(to_vec3(points + 3 * i));
        distance += glm::distance(previous, p);
        previous = p;
    }
    if (count == kMaxStraight) distance += glm::distance(previous, across(to_vec3(s.corridor.getTarget())));
    s.remaining = distance;
}

void NavAgent::steer(nav_detail::Mesh& mesh, Body* body, float dt) {
    auto& s = *state_;
    float corners[3 * kCorners];
    unsigned char flags[kCorners];
    dtPolyRef refs[kCorners];
    int count = s.corridor.findCorners(corners, flags, refs, kCorners, mesh.query.get(), &mesh.filter);
    if (count > 0) {
        // A straighter line to the farthest corner in sight shortens the path as the agent walks it.
        s.corridor.optimizePathVisibility(corners + 3 * (count - 1), mesh.params.agent_radius * 30, mesh.query.get(),
                                          &mesh.filter);
        count = s.corridor.findCorners(corners, flags, refs, kCorners, mesh.query.get(), &mesh.filter);
    }
    measure(mesh);
    // Gaining on the end, or carried back from it (then it watches afresh from there), or neither.
    if (std::abs(s.remaining - s.gain_mark) > kLeastGain) {
        s.gain_mark = s.remaining;
        s.without_gain = 0;
    } else {
        s.without_gain += dt;
    }

    const vec3 at = position();
    vec3 desired(0);
    if (count > 0 && !arrived()) {
        vec3 to = across(to_vec3(corners) - at);
        if (glm::length(to) < 1e-3f && count > 1) to = across(to_vec3(corners + 3) - at);
        const float length = glm::length(to);
        // Slowing over the last stretch, so the body stops on its end rather than past it.
        const float slow_down = std::max(2 * mesh.params.agent_radius, 0.5f);
        if (length > 1e-4f) desired = to / length * speed_ * std::min(1.f, s.remaining / slow_down);
    }
    walk_at(mesh, body, desired, dt);
}

void NavAgent::walk_at(nav_detail::Mesh& mesh, Body* body, vec3 desired, float dt) {
    auto& s = *state_;
    // The push across the way carries the agent aside and a push along it speeds it up; a push against
    // the way does not hold it back (it leans into it), so the agent always gains on its path's end.
    vec3 push = external_;
    if (const float walking = glm::length(desired); walking > 1e-4f) {
        const vec3 way = desired / walking;
        const float along = glm::dot(push, way);
        if (along < 0) push -= along * way;
    }
    desired += push;
    const vec3 current = body ? across(body->velocity()) : s.velocity;
    vec3 change = desired - current;
    const float most = acceleration_ * dt;
    if (glm::length(change) > most) change *= most / glm::length(change);
    const vec3 velocity = current + change;
    s.velocity = velocity;

    if (body) {
        body->set_velocity({velocity.x, body->velocity().y, velocity.z});
        s.walked = true;
        s.velocity_writes = body->velocity_writes();
    } else {
        const vec3 next = to_vec3(s.corridor.getPos()) + velocity * dt;
        s.corridor.movePosition(xyz(next), mesh.query.get(), &mesh.filter);
        transform().set_position(to_vec3(s.corridor.getPos()));
    }

    // Turning to face the way it walks (not where a push carries it), at most angular_speed degrees a second.
    const vec3 own = velocity - push;
    if (glm::length(own) < 0.1f) return;
    const float want = glm::degrees(std::atan2(own.x, own.z));
    float turn = std::remainder(want - transform().euler().y, 360.f);
    const float most_turn = angular_speed_ * dt;
    turn = std::clamp(turn, -most_turn, most_turn);
    if (std::abs(turn) < 1e-3f) return;
    const quat turned = glm::angleAxis(glm::radians(turn), kUp) * transform().rotation();
    if (body) body->set_rotation(turned);
    else transform().set_rotation(turned);
}

}  // namespace ka
