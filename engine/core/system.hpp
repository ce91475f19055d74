// A system is an engine bridge that takes part in the frame: input, physics, tweens, rendering.
#pragma once

namespace ka {

class World;

class System {
public:
    virtual ~System() = default;
    // Lower runs first within a phase.
    virtual int order() const { return 0; }
    virtual void input(World&) {}
    // After the scripts' on_physics_step of one fixed step: step the simulation, deliver events.
    virtual void fixed_step(World&, float /*dt*/) {}
    // After the frame's timed sequences (tweens).
    virtual void after_sequences(World&, float /*dt*/) {}
    // Camera follow and drawing.
    virtual void render(World&) {}
    // After deferred destroys: scene activation.
    virtual void end_frame(World&) {}
    // Before the world tears down a scene's objects (not the persistent ones).
    virtual void scene_unloading(World&) {}
};

}  // namespace ka
