// A headless world with physics, fixture objects built in code, and a probe that writes down touch events.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"

namespace ka::test {

// Writes "label.hook(Other)" for every touch event; a reaction may act from inside a handler.
class TouchProbe final : public Component {
public:
    TouchProbe(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    std::string type_name() const override { return "TouchProbe"; }

    void on_trigger_enter(Collider& other) override { note("trigger_enter", other.object()); }
    void on_trigger_stay(Collider& other) override { note("trigger_stay", other.object()); }
    void on_trigger_exit(Collider& other) override { note("trigger_exit", other.object()); }
    void on_contact_begin(const Contact& c) override {
        last_contact = c;
        note("contact_begin", *c.other);
    }
    void on_contact_stay(const Contact& c) override { note("contact_stay", *c.other); }
    void on_contact_end(const Contact& c) override { note("contact_end", *c.other); }

    std::function<void(const std::string& hook, Object& other)> reaction;
    Contact last_contact;

private:
    void note(const std::string& hook, Object& other) {
        journal_.push_back(label_ + "." + hook + "(" + other.name() + ")");
        if (reaction) reaction(hook, other);
    }
    std::vector<std::string>& journal_;
    std::string label_;
};

class PhysicsFixture : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the world
    World world;
    PhysicsWorld& physics = install_physics(world);

    // A static box; its top face sits at position.y + size.y / 2.
    Object& box(const std::string& name, vec3 position, vec3 size, bool trigger = false) {
        Object& o = world.create(name);
        o.transform.set_position(position);
        auto& c = o.add<BoxCollider>();
        c.set_size(size);
        c.set_trigger(trigger);
        return o;
    }
    // A dynamic box body of the given size.
    Object& crate(const std::string& name, vec3 position, vec3 size = vec3(0.5f)) {
        Object& o = box(name, position, size);
        o.add<Body>();
        return o;
    }
    // A racer: pivot at the feet, an upright capsule 1.2 tall above it, never tipping over.
    Object& racer(const std::string& name, vec3 feet) {
        Object& o = world.create(name);
        o.transform.set_position(feet);
        auto& body = o.add<Body>();
        body.set_freeze_rotation(true, false, true);
        auto& capsule = o.add<CapsuleCollider>();
        capsule.set_dimensions(0.3f, 1.2f);
        capsule.set_center({0, 0.6f, 0});
        return o;
    }
    TouchProbe& probe(Object& o, const std::string& label) { return o.add<TouchProbe>(journal, label); }
    void live(Object& o) { world.bring_to_life(o); }
    // One frame of exactly one fixed step.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(Time::kFixedStep);
    }
    // The events of the next frame alone.
    std::vector<std::string> step_events() {
        journal.clear();
        step();
        return journal;
    }
};

}  // namespace ka::test
