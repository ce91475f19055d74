// Turns the pairs of colliders that touch after each physics step into enter, stay and exit events.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace ka {

class Collider;
class Object;

namespace physics_detail {

// Two colliders touching in one step; a is the one created first.
struct TouchPair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    vec3 point{0};
    vec3 normal_on_a{0, 1, 0};  // from b towards a
    vec3 velocity_a{0};
    vec3 velocity_b{0};
    float depth = 0;  // the closest contact point's distance; negative when overlapping
};

enum class TouchPhase { Enter, Stay, Exit };

struct TouchEvent {
    TouchPhase phase;
    TouchPair pair;
    // An ended pair may outlive a destroyed object until its exit is delivered.
    std::shared_ptr<Object> keep_a;
    std::shared_ptr<Object> keep_b;
};

class TouchTracker {
public:
    // This step's pairs, one or more entries per touching pair, in any order. Returns the events in
    // delivery order: trigger events before contact events; within each, exits, then enters, then stays,
    // each sorted by the colliders' creation order.
    std::vector<TouchEvent> advance(std::vector<TouchPair> now);

    // The collider leaves the simulation: its pairs end at the next advance().
    void forget(const Collider& collider);

private:
    std::vector<TouchPair> previous_;
    std::vector<TouchEvent> ended_;
};

}  // namespace physics_detail
}  // namespace ka
