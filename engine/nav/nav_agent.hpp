// A navigation agent: plans paths over the navigation mesh and walks its object's Body along them.
//
// A released agent sets its body's horizontal velocity along the path each physics step (before the
// physics step) and turns the body to face where it goes; the vertical velocity and gravity stay physical.
// An external velocity (a sliding floor's push, a current) adds to the agent's own steering: the agent
// walks towards its path's corners and the push carries it aside, as a current carries a swimmer; the
// part of a push against its way is leaned into, so it never holds the agent from its path's end.
// Stopping an agent that was walking its body halts the body's walk at once, as a runner stops on its
// feet (a body without friction would glide on); an agent that was not walking it (airborne, knocked
// away) leaves its velocity alone. A stopped agent whose body stands on the mesh keeps it standing: a
// shove from another body dies away within a step or two, as on feet; a velocity that a script gives the
// body (a scripted run, a jump, a push) is left to physics.
// Otherwise a stopped agent leaves the body to physics, and when released it re-joins the mesh at the
// point nearest to the body (after a jump, a fall or a ride on a platform) and plans again. While
// released, a body that is off the mesh (airborne, knocked away) is left to physics until it comes back
// within reach of it.
// Without a Body the agent moves its object's transform along the mesh itself.
//
// Paths: set_destination() asks for a path, found on the next physics step (path_pending() until then);
// calculate_path_now() finds it at once. A destination off the mesh means the nearest point on it; one
// that cannot be reached gives a partial path to the reachable point closest to it (the edge of a gap).
// Paths through a navigation cut that appears or goes are planned again.
// Arriving: the agent has arrived within a small radius of its path's end, or where it can come no closer
// to it (pressed against a wall, a rail or a crowd that the mesh does not know of): a walker that gains
// nothing on its end for a moment stands there instead of pushing on for ever, and its script plans anew.
#pragma once
#include <memory>

#include "engine/core/component.hpp"

namespace ka {

class Body;
namespace nav_detail {
struct AgentState;
struct Mesh;
}  // namespace nav_detail

class NavAgent final : public Component {
public:
    NavAgent();
    ~NavAgent() override;
    std::string type_name() const override { return "NavAgent"; }
    void bind(Binding& b) override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    vec3 position() const;
    // Maximum speed, world units per second.
    float speed() const { return speed_; }
    void set_speed(float speed) { speed_ = speed; }
    bool is_stopped() const { return stopped_; }
    void set_stopped(bool stopped);
    // Zero for none; it stays until changed.
    void set_external_velocity(vec3 velocity) { external_ = {velocity.x, 0, velocity.z}; }
    vec3 external_velocity() const { return external_; }
    void set_destination(vec3 destination);
    vec3 destination() const { return destination_; }
    // Plans the path to the destination at once; false when no path could be found.
    bool calculate_path_now();
    // At the path's end, full or partial: within a small radius of it, or as close as the agent can come
    // (pressed against a wall or a rail, it has gained nothing on it for a moment). Either way it stands.
    bool reached_end_of_path() const;
    bool path_pending() const;
    bool has_path() const;
    // Along the path, measured across (heights do not count); infinite while there is none.
    float remaining_distance() const;

    // Within this distance of the path's end the agent has arrived.
    static constexpr float kArrivalRadius = 0.25f;
    // An agent walking its path that comes no nearer its end by this much within this time can come no
    // closer: it has arrived where it is.
    static constexpr float kLeastGain = 0.1f, kGainTime = 1.0f;

private:
    friend class NavigationWorld;
    void update(nav_detail::Mesh& mesh, float dt);
    void mesh_changed();
    bool plan(nav_detail::Mesh& mesh);
    void steer(nav_detail::Mesh& mesh, Body* body, float dt);
    void walk_at(nav_detail::Mesh& mesh, Body* body, vec3 desired, float dt);
    void stand(nav_detail::Mesh& mesh, Body& body, float dt);
    void measure(nav_detail::Mesh& mesh);
    bool arrived() const;

    float speed_ = 3.5f;
    float angular_speed_ = 360;  // degrees per second of turning to face the way
    float acceleration_ = 40;
    bool stopped_ = false;
    bool has_destination_ = false;
    vec3 destination_{0};
    vec3 external_{0};
    std::unique_ptr<nav_detail::AgentState> state_;
};

}  // namespace ka
