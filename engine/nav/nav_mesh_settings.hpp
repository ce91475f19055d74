// The scene's navigation settings: the agent size the mesh is baked for. Its presence bakes the mesh.
#pragma once
#include "engine/core/component.hpp"

namespace ka {

struct NavMeshParams {
    float agent_radius = 0.4f;
    float agent_height = 1.8f;
    float max_climb = 0.4f;   // the highest step an agent walks up
    // Degrees. Recast also drops cells whose neighbours across differ by more than max_climb, so slopes
    // steeper than about atan(max_climb / (2 * cell_size)), 33 degrees by default, come out patchy.
    float max_slope = 45;
    float cell_size = 0.3f;   // the bake's grid, across
    float cell_height = 0.2f; // and up
};

// A scene with one of these bakes its navigation mesh on the first physics step after it was built.
class NavMeshSettings final : public Component {
public:
    std::string type_name() const override { return "NavMeshSettings"; }
    void bind(Binding& b) override;
    void on_enable() override;

    NavMeshParams params;
};

}  // namespace ka
