// Mesh renderer fields and the lookup of its texture resource.
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/resources.hpp"

namespace ka {

void MeshRenderer::bind(Binding& b) {
    b.field("mesh", mesh_);
    b.field("size", size_);
    b.field("color", material_.color_);
    b.field("texture", texture_path_);
    b.field("billboard", billboard);
    b.field("cast_shadows", cast_shadows);
}

void MeshRenderer::on_create() {
    kind_ = parse_mesh_kind(mesh_);
    if (!kind_) log::error(object().path() + ": MeshRenderer has unknown mesh \"" + mesh_ + "\"; it draws nothing");
    if (!texture_path_.empty() && !material_.texture_) {
        if (auto* resources = world().service<Resources>()) material_.texture_ = resources->texture(texture_path_);
        else log::error(object().path() + ": MeshRenderer texture \"" + texture_path_ + "\" needs the resources service");
    }
}

void MeshRenderer::on_copied(const Component& from) {
    // A texture set by code (a flag on a template) travels with the copy, like its colour does.
    if (const auto* source = dynamic_cast<const MeshRenderer*>(&from)) material_.texture_ = source->material_.texture_;
}

void MeshRenderer::set_mesh(MeshKind kind, vec3 size) {
    kind_ = kind;
    mesh_ = std::string(mesh_kind_name(kind));
    size_ = size;
}

}  // namespace ka
