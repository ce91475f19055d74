// Draws one procedural mesh with its own material at its object's transform.
#pragma once
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_shapes.hpp"

namespace ka {

class MeshRenderer : public Component {
public:
    std::string type_name() const override { return "MeshRenderer"; }
    void bind(Binding& b) override;
    void on_create() override;
    void on_copied(const Component& from) override;

    Material& material() { return material_; }
    const Material& material() const { return material_; }

    // The shape, or nullopt when the document named none we know (then nothing is drawn).
    std::optional<MeshKind> kind() const { return kind_; }
    void set_mesh(MeshKind kind, vec3 size);
    vec3 size() const { return size_; }

    // A billboard turns its front (-z) to the camera every frame, as flags over name tags do.
    bool billboard = false;
    bool cast_shadows = true;

private:
    std::string mesh_ = "box";
    vec3 size_{1};
    std::string texture_path_;  // resource path ("flag/fr"); empty for none
    std::optional<MeshKind> kind_ = MeshKind::Box;
    Material material_;
};

}  // namespace ka
