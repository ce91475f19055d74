// The shared meshes on the GPU, made on first use: one vertex array per mesh key, with the
// per-instance attributes (model matrix and colour) read from the instance buffer of the draw.
#pragma once
#include <map>

#include "engine/render/gl/gl.hpp"
#include "engine/render/mesh_shapes.hpp"

namespace ka::gl {

struct GpuMesh {
    GLuint vertex_array = 0;
    GLuint vertex_buffer = 0;
    GLuint index_buffer = 0;
    GLsizei index_count = 0;
};

class GpuMeshes {
public:
    GpuMeshes() = default;
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;
    ~GpuMeshes();

    const GpuMesh& get(const MeshKey& key);
    // Points the instance attributes of a bound mesh at instances [first, ...) of the bound buffer.
    static void point_instances(std::size_t first);

private:
    std::map<MeshKey, GpuMesh> meshes_;
};

}  // namespace ka::gl
