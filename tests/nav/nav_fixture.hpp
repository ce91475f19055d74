// A headless world with physics and navigation, and fixture courses built in code from walkable boxes.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/nav/nav_cut.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"

namespace ka::test {

class NavFixture : public ::testing::Test {
protected:
    World world;
    PhysicsWorld& physics = install_physics(world);
    NavigationWorld& nav = install_navigation(world);

    // A walkable floor whose top is at y 0, from min_corner.x/z across size.x by size.z.
    Object& floor(const std::string& name, vec2 min_corner, vec2 size) {
        Object& o = world.create(name);
        o.transform.set_position({min_corner.x + size.x / 2, -0.25f, min_corner.y + size.y / 2});
        auto& box = o.add<BoxCollider>();
        box.set_size({size.x, 0.5f, size.y});
        box.set_walkable(true);
        world.bring_to_life(o);
        return o;
    }
    // A racer with its feet at the given point, a capsule body and an agent.
    NavAgent& racer(vec3 feet) {
        Object& o = world.create("Racer");
        o.transform.set_position(feet);
        o.add<Body>().set_freeze_rotation(true, false, true);
        auto& capsule = o.add<CapsuleCollider>();
        capsule.set_dimensions(0.3f, 1.2f);
        capsule.set_center({0, 0.6f, 0});
        auto& agent = o.add<NavAgent>();
        world.bring_to_life(o);
        return agent;
    }
    // A cut across the course, inactive until switched on.
    Object& cut(vec3 centre, vec3 size, float yaw = 0) {
        Object& o = world.create("Cut");
        o.transform.set_position(centre);
        o.transform.set_euler({0, yaw, 0});
        auto& c = o.add<NavCut>();
        c.size = size;
        o.set_active(false);
        world.bring_to_life(o);
        return o;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(Time::kFixedStep);
    }
    // Steps until the agent arrives, at most the given seconds; returns the seconds it took.
    float walk(NavAgent& agent, float most_seconds) {
        for (int i = 1; i <= static_cast<int>(most_seconds / Time::kFixedStep); ++i) {
            step();
            if (agent.reached_end_of_path()) return static_cast<float>(i) * Time::kFixedStep;
        }
        return most_seconds;
    }
    // Whether the mesh holds a point within 0.1 m across of p (heights are the bake's approximation).
    bool on_mesh(vec3 p) {
        const auto found = nav.sample_position(p, 0.5f);
        return found && glm::length(vec2(found->x - p.x, found->z - p.z)) < 0.1f;
    }
};

}  // namespace ka::test
