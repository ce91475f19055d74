// Uploading shared meshes and wiring their instance attributes.
#include "engine/render/gl/gpu_meshes.hpp"

#include <cstddef>

#include "engine/render/draw_gather.hpp"

namespace ka::gl {

// Builds a mesh the first time its key is asked for and keeps it in a map until destruction, which
// deletes GL objects and so needs the context still current. get() records the layout in a vertex
// array: locations 0 to 2 read the mesh's own vertices, while 3 to 7 are enabled for instance data
// but left without a source. point_instances() supplies that source, so it must run with both the
// mesh's vertex array and the instance buffer bound, before the draw.
GpuMeshes::~GpuMeshes() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vertex_array);
        glDeleteBuffers(1, &m.vertex_buffer);
        glDeleteBuffers(1, &m.index_buffer);
    }
}

const GpuMesh& GpuMeshes::get(const MeshKey& key) {
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    const MeshData data = build_mesh(key);
    GpuMesh m;
    m.index_count = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &m.vertex_array);
    glBindVertexArray(m.vertex_array);
    glGenBuffers(1, &m.vertex_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.index_buffer);
    // The vertex array remembers this binding, so it has to be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.index_buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    for (GLuint i = 3; i <= 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    // Map nodes do not move, so the returned reference survives later insertions.
    return meshes_.emplace(key, m).first->second;
}

void GpuMeshes::point_instances(std::size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const std::size_t base = first * sizeof(MeshInstance);
    // A matrix spans four locations, one per column: column 2 goes to location 5, two vec4 past
    // the start of model. Adding base to the offsets selects the first instance without a
    // base-instance draw call, which GL 3.3 and GLES 3.0 lack.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + column * sizeof(vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
}

}  // namespace ka::gl
