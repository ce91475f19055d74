// Everything the renderer draws with GL: its programs, shared meshes, textures, the shadow map and
// the scene target. Only exists when a GL context does.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/draw_gather.hpp"
#include "engine/render/gl/gl.hpp"
#include "engine/render/gl/gpu_meshes.hpp"
#include "engine/render/gl/program.hpp"
#include "engine/render/gl/texture_cache.hpp"
#include "engine/ui/draw_list.hpp"

namespace ka::gl {

// An offscreen colour and depth target: the scene, or a portrait.
class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();
    // Makes (or remakes) the target at this size; false when the driver refuses it.
    bool ensure(int width, int height);
    GLuint framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

struct Lighting {
    vec3 light_direction{0, -1, 0};  // the way the light travels
    vec3 light_color{1};
    bool shadows = false;
    vec3 sky_color{1};
    vec3 ground_color{0.5f};
    float ambient = 0.5f;
    bool fog = false;
    vec3 fog_color{1};
    vec2 fog_range{50, 200};
    vec3 view_position{0};
};

struct SkyGradient {
    vec3 top, horizon, bottom;
};

class Device {
public:
    static constexpr int kShadowMapSize = 1024;

    // nullptr (and a log line) when the shaders do not build on this driver.
    static std::unique_ptr<Device> create(bool gles);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    void bind(const RenderTarget& target);
    // The window's own framebuffer.
    void bind_window(glm::ivec2 size);
    // Stretches the target's colour over the whole window with a linear filter and leaves the window
    // bound. Depth is not carried over: what is drawn after it (the interface) does not test against the scene.
    void upscale_to_window(const RenderTarget& target, glm::ivec2 window_size);
    void clear_depth();
    void draw_sky(const glm::mat4& inverse_view_projection, vec3 view_position, const SkyGradient& sky);
    // Draws the sun's depth for the next frame. Meshes sample the map drawn the frame before, so the
    // GPU never has to finish this frame's map before this frame's meshes can be queued (a software
    // driver would stall on it); one frame of lag in a shadow cannot be seen.
    void draw_shadow_map(const MeshDrawList& casters, const glm::mat4& light_view_projection);
    // Called once a frame is drawn: its shadow map becomes the one meshes sample.
    void end_frame();
    void draw_meshes(const MeshDrawList& list, const glm::mat4& view_projection, const Lighting& lighting,
                     bool cull_back_faces = true);
    void draw_particles(const std::vector<ParticleInstance>& particles, const glm::mat4& view_projection,
                        vec3 camera_right, vec3 camera_up);
    void draw_screen_batch(const UiBatch& batch, glm::ivec2 screen_size);
    void draw_billboard_batch(const BillboardBatch& batch, const glm::mat4& view_projection, vec3 camera_right,
                              vec3 camera_up);
    // Pixels, RGBA, bottom row first: of a target, or of the window's back buffer.
    std::vector<std::uint8_t> read_pixels(const RenderTarget& target);
    std::vector<std::uint8_t> read_window(glm::ivec2 size);

    int draw_calls() const { return draw_calls_; }
    long triangles() const { return triangles_; }
    void reset_draw_calls() { draw_calls_ = 0, triangles_ = 0; }
    TextureCache& textures() { return *textures_; }

private:
    Device(Program mesh, Program textured, Program shadow, Program sky, Program particle, Program ui);
    void set_lighting(const Program& program, const glm::mat4& view_projection, const Lighting& lighting) const;
    void draw_ui_vertices(const std::vector<UiVertex>& vertices, const Texture* texture);
    // One instanced draw of a batch whose instances are already in the instance buffer.
    void draw_instances(const MeshBatch& batch);
    void count_draw(long vertices, long instances = 1) { ++draw_calls_, triangles_ += vertices / 3 * instances; }

    Program mesh_program_, textured_program_, shadow_program_, sky_program_, particle_program_, ui_program_;
    GpuMeshes meshes_;
    std::unique_ptr<TextureCache> textures_;
    GLuint instance_buffer_ = 0;
    struct ShadowMap {
        GLuint framebuffer = 0, texture = 0;
        glm::mat4 view_projection{1};
        bool drawn = false;
    };
    ShadowMap shadow_maps_[2];
    int shadow_drawing_ = 0;  // the other one is sampled
    bool shadows_supported_ = false;
    GLuint empty_vertex_array_ = 0;
    GLuint particle_vertex_array_ = 0, particle_corner_buffer_ = 0, particle_buffer_ = 0;
    GLuint ui_vertex_array_ = 0, ui_buffer_ = 0;
    int draw_calls_ = 0;
    long triangles_ = 0;
};

}  // namespace ka::gl
