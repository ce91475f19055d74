// Inside the navigation bridge only: an agent's place on the mesh and its path.
#pragma once
#include <DetourPathCorridor.h>

#include <cstdint>
#include <limits>

#include "engine/core/math.hpp"

namespace ka::nav_detail {

enum class PathState { None, Pending, Valid };

struct AgentState {
    static constexpr int kMaxPath = 512;

    AgentState() { corridor.init(kMaxPath); }

    // The corridor's start is the agent's place on the mesh; its polygons are the path.
    dtPathCorridor corridor;
    bool joined = false;
    // The place is to be found again from the body's position, searching wide (after a release).
    bool rejoin = true;
    PathState path = PathState::None;
    // The mesh generation the path was last checked against.
    std::uint64_t generation = 0;
    float remaining = std::numeric_limits<float>::infinity();
    // The distance left when the agent last gained on its path's end (or was carried back from it), and
    // how long it has walked since.
    float gain_mark = std::numeric_limits<float>::infinity();
    float without_gain = 0;
    // The velocity asked for last step, for agents that move their transform themselves.
    vec3 velocity{0};
    // The agent set its body's velocity on the last step (it was walking it, not leaving it to physics).
    bool walked = false;
    // The body's velocity-write count when the agent last looked: a newer count means a script moved it.
    std::uint64_t velocity_writes = 0;
    // The body's vertical speed on the last stopped step: a body the floor holds up keeps it at zero.
    float last_vertical_speed = 0;
};

}  // namespace ka::nav_detail
