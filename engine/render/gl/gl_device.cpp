// The GL passes: sky, sun shadow map, instanced meshes, particles and interface triangles.
#include "engine/render/gl/gl_device.hpp"

#include <cstddef>

#include "engine/core/log.hpp"
#include "engine/render/gl/shaders.hpp"

namespace ka::gl {

namespace {

// Runs the GL draw passes of a frame and owns the buffers, vertex arrays and shadow maps they use.
// Device::create() builds the shader programs first, and the constructor then makes the GL
// objects. Each pass sets up state, streams its data into a buffer and draws; the shadow and mesh
// passes refill the same instance buffer, so a list must be streamed immediately before its
// batches are drawn. Two shadow maps alternate: draw_shadow_map() fills one while draw_meshes()
// samples the other, and end_frame() swaps them. A current GL context is needed throughout,
// destruction included.
template <class T>
void stream(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // New storage each time lets the driver keep drawing from the old one while we fill this one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STREAM_DRAW);
}

}  // namespace

// ---- render targets ----

RenderTarget::~RenderTarget() { release(); }

// Zeroing the names and sizes makes a second call harmless and forces the next ensure() to build
// afresh.
void RenderTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::ensure(int width, int height) {
    // An unchanged size costs no GL call and leaves the framebuffer binding alone; a rebuild ends
    // with framebuffer 0 bound, so callers bind the target after ensure().
    if (framebuffer_ && width == width_ && height == height_) return true;
    release();
    // A zero or negative size, as from a minimised window, still frees the old target before
    // reporting failure.
    if (width <= 0 || height <= 0) return false;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    // Renderbuffers can be drawn to, blitted and read back, but not sampled as textures in a
    // shader.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log::error("renderer: a " + std::to_string(width) + "x" + std::to_string(height) +
                   " render target is not supported");
        release();
        return false;
    }
    // Recorded only once the framebuffer is complete, so a refused target stays at 0 x 0 and is
    // tried again on the next call.
    width_ = width;
    height_ = height;
    return true;
}

// ---- device ----

std::unique_ptr<Device> Device::create(bool gles) {
    auto mesh = Program::build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, gles);
    // Same sources as the plain mesh program; the define selects the textured variant, which lets
    // set_lighting() feed both with the same uniforms.
    auto textured = Program::build("textured mesh", shaders::kMeshVertex, shaders::kMeshFragment, gles, "#define TEXTURED\n");
    auto shadow = Program::build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, gles);
    auto sky = Program::build("sky", shaders::kSkyVertex, shaders::kSkyFragment, gles);
    auto particle = Program::build("particle", shaders::kParticleVertex, shaders::kParticleFragment, gles);
    auto ui = Program::build("ui", shaders::kUiVertex, shaders::kUiFragment, gles);
    // Checked after all six builds, so a failing shader does not stop the others from being tried.
    if (!mesh || !textured || !shadow || !sky || !particle || !ui) return nullptr;
    return std::unique_ptr<Device>(new Device(std::move(*mesh), std::move(*textured), std::move(*shadow), std::move(*sky),
                                              std::move(*particle), std::move(*ui)));
}

Device::Device(Program mesh, Program textured, Program shadow, Program sky, Program particle, Program ui)
    : mesh_program_(std::move(mesh)),
      textured_program_(std::move(textured)),
      shadow_program_(std::move(shadow)),
      sky_program_(std::move(sky)),
      particle_program_(std::move(particle)),
      ui_program_(std::move(ui)),
      textures_(std::make_unique<TextureCache>()) {
    glGenBuffers(1, &instance_buffer_);
    // Core profiles refuse to draw without a bound vertex array, even when no attributes are read;
    // the sky pass uses this one.
    glGenVertexArrays(1, &empty_vertex_array_);

    shadows_supported_ = true;
    for (ShadowMap& map : shadow_maps_) {
        glGenTextures(1, &map.texture);
        glBindTexture(GL_TEXTURE_2D, map.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Comparison mode makes a lookup return the result of testing a reference depth against
        // the stored one, and linear filtering can then soften the edge between lit and shadowed
        // texels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &map.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
        // There is no colour attachment, so colour output and reading are switched off; desktop GL
        // may otherwise call the framebuffer incomplete.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        // One incomplete map turns shadows off altogether, since the passes alternate between
        // both.
        shadows_supported_ = shadows_supported_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!shadows_supported_) log::error("renderer: the shadow map is not supported here; drawing without shadows");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // Particles: one corner quad shared by every particle, and a stream of particle instances.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &particle_vertex_array_);
    glBindVertexArray(particle_vertex_array_);
    glGenBuffers(1, &particle_corner_buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particle_corner_buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The attribute pointer captures whichever buffer is bound at this moment, so each buffer must
    // be bound before its pointers are set. Later streaming keeps the same buffer name, so this
    // setup stays valid.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particle_buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
    const auto pstride = static_cast<GLsizei>(sizeof(ParticleInstance));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, pstride,
                          reinterpret_cast<void*>(offsetof(ParticleInstance, position_size)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, pstride, reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, pstride,
                          reinterpret_cast<void*>(offsetof(ParticleInstance, rotation_shape)));
    // A divisor of 1 advances these attributes once per particle, while attribute 0 keeps stepping
    // through the six corners.
    for (GLuint i = 1; i <= 3; ++i) glVertexAttribDivisor(i, 1);

    glGenVertexArrays(1, &ui_vertex_array_);
    glBindVertexArray(ui_vertex_array_);
    glGenBuffers(1, &ui_buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_buffer_);
    const auto ustride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, ustride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ustride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ustride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    // Unbinding keeps later attribute calls from altering the interface's vertex array.
    glBindVertexArray(0);

    // The game's frame is left-handed, so faces wound outward appear clockwise on screen.
    glFrontFace(GL_CW);
}

// Meshes and textures are members and are destroyed after this body, so the context must outlive
// the whole Device.
Device::~Device() {
    glDeleteBuffers(1, &instance_buffer_);
    glDeleteVertexArrays(1, &empty_vertex_array_);
    for (ShadowMap& map : shadow_maps_) {
        glDeleteTextures(1, &map.texture);
        glDeleteFramebuffers(1, &map.framebuffer);
    }
    glDeleteVertexArrays(1, &particle_vertex_array_);
    glDeleteBuffers(1, &particle_corner_buffer_);
    glDeleteBuffers(1, &particle_buffer_);
    glDeleteVertexArrays(1, &ui_vertex_array_);
    glDeleteBuffers(1, &ui_buffer_);
}

// The viewport is not part of a framebuffer's state, so it is set along with the binding. The
// target needs a successful ensure() first: an empty one has framebuffer 0, which is the window's.
void Device::bind(const RenderTarget& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, target.width(), target.height());
}

void Device::end_frame() {
    shadow_drawing_ = 1 - shadow_drawing_;
    // Clears the flag on the map about to be redrawn. If frame N fills map 0, frame N+1 samples
    // it; should N+1 skip its shadow pass, map 1 stays unmarked and frame N+2 draws without
    // shadows instead of using an old map.
    shadow_maps_[shadow_drawing_].drawn = false;
}

void Device::bind_window(glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
}

void Device::upscale_to_window(const RenderTarget& target, glm::ivec2 window_size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied: GL rejects a linear filter when depth is included in the blit.
    glBlitFramebuffer(0, 0, target.width(), target.height(), 0, 0, window_size.x, window_size.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    bind_window(window_size);
}

void Device::clear_depth() {
    // glClear obeys the depth mask, so with writes off the clear would do nothing.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void Device::draw_sky(const glm::mat4& inverse_view_projection, vec3 view_position, const SkyGradient& sky) {
    glEnable(GL_DEPTH_TEST);
    // Accepts a fragment whose depth equals the stored one, such as the far value left by a clear,
    // which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    // The sky leaves no depth behind, so it cannot hide anything drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_program_.use();
    sky_program_.set("u_inverse_view_projection", inverse_view_projection);
    sky_program_.set("u_view_position", view_position);
    sky_program_.set("u_top_color", sky.top);
    sky_program_.set("u_horizon_color", sky.horizon);
    sky_program_.set("u_bottom_color", sky.bottom);
    glBindVertexArray(empty_vertex_array_);
    // Draws 864 vertices, or 288 triangles, with no vertex data; the shader has to derive
    // positions from the vertex number.
    glDrawArrays(GL_TRIANGLES, 0, 6 * 6 * 24);
    count_draw(6 * 6 * 24);
    // The particle and billboard passes do not set a depth function themselves, so they rely on
    // GL_LESS being put back here.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

// Expects the caller to have chosen the program and streamed the list that the batch belongs to.
void Device::draw_instances(const MeshBatch& b) {
    const GpuMesh& m = meshes_.get(b.mesh);
    glBindVertexArray(m.vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    // The batch's start goes in through the attribute setup, because the draw call itself has no
    // base instance. The instance buffer has to be bound by then, as attribute pointers capture
    // the current binding.
    GpuMeshes::point_instances(b.first);
    glDrawElementsInstanced(GL_TRIANGLES, m.index_count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    count_draw(m.index_count, static_cast<long>(b.count));
}

void Device::draw_shadow_map(const MeshDrawList& casters, const glm::mat4& light_view_projection) {
    if (!shadows_supported_) return;
    ShadowMap& map = shadow_maps_[shadow_drawing_];
    // The pass may run while another target is bound, so the binding and viewport are saved here
    // and restored at the end.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, more so on steep slopes, so that lit
    // surfaces do not shadow themselves in speckles.
    glPolygonOffset(1.5f, 3.f);
    shadow_program_.use();
    shadow_program_.set("u_light_view_projection", light_view_projection);
    stream(instance_buffer_, casters.instances);
    for (const MeshBatch& b : casters.batches) {
        draw_instances(b);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Kept with the map because it is sampled a frame later, when the light's matrix may have
    // moved on; lookups must use the matrix the map was drawn with.
    map.view_projection = light_view_projection;
    map.drawn = true;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// Leaves p as the current program, which draw_meshes() depends on.
void Device::set_lighting(const Program& p, const glm::mat4& view_projection, const Lighting& l) const {
    p.use();
    p.set("u_view_projection", view_projection);
    const ShadowMap& shadow = shadow_maps_[1 - shadow_drawing_];
    p.set("u_light_view_projection", shadow.view_projection);
    p.set("u_light_direction", l.light_direction);
    p.set("u_light_color", l.light_color);
    // Needs both the scene's wish and a filled map, so the very first frame has no shadows.
    p.set("u_shadows", l.shadows && shadow.drawn ? 1.f : 0.f);
    // Fill light: mostly white, tinted towards the sky on faces turned up and the ground on faces turned
    // down, in the same amount overall (ambient).
    const vec3 middle = glm::mix(l.ground_color, l.sky_color, 0.5f);
    // Base plus up equals the full sky tint and base minus up the full ground tint. With sky 1,
    // ground 0.5 and ambient 0.5, base is 0.44375 and up is 0.05625, giving 0.5 and 0.3875.
    p.set("u_fill_base", glm::mix(vec3(1), middle, 0.45f) * l.ambient);
    p.set("u_fill_up", (l.sky_color - l.ground_color) * (0.5f * 0.45f * l.ambient));
    p.set("u_view_position", l.view_position);
    p.set("u_fog", l.fog ? 1.f : 0.f);
    p.set("u_fog_color", l.fog_color);
    p.set("u_fog_range", l.fog_range);
    // These unit numbers must match the units that draw_meshes() binds: 0 for the batch's texture,
    // 1 for the shadow map.
    p.set("u_texture", 0);
    p.set("u_shadow_map", 1);
}

void Device::draw_meshes(const MeshDrawList& list, const glm::mat4& view_projection, const Lighting& lighting,
                         bool cull_back_faces) {
    if (list.batches.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    set_lighting(textured_program_, view_projection, lighting);
    // The plain program comes second so that it is the one left in use, as in_use assumes.
    // Uniforms stay with their program, so switching inside the loop needs no new upload.
    set_lighting(mesh_program_, view_projection, lighting);
    const Program* in_use = &mesh_program_;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_maps_[1 - shadow_drawing_].texture);
    // Back to unit 0, because the texture binds in the loop act on the active unit and would
    // otherwise replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
    stream(instance_buffer_, list.instances);
    for (const MeshBatch& b : list.batches) {
        const Program* wanted = b.texture ? &textured_program_ : &mesh_program_;
        if (wanted != in_use) {
            wanted->use();
            in_use = wanted;
        }
        if (cull_back_faces && !b.double_sided) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        glBindTexture(GL_TEXTURE_2D, textures_->get(b.texture));
        draw_instances(b);
    }
    glDisable(GL_CULL_FACE);
}

void Device::draw_particles(const std::vector<ParticleInstance>& particles, const glm::mat4& view_projection,
                            vec3 camera_right, vec3 camera_up) {
    if (particles.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by nearer meshes but write no depth, so they do not cut holes in one
    // another. They blend in the order given, as nothing here sorts them.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage accumulates: 0.5 over 0.5 gives 0.75, where
    // reusing the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    particle_program_.use();
    particle_program_.set("u_view_projection", view_projection);
    particle_program_.set("u_camera_right", camera_right);
    particle_program_.set("u_camera_up", camera_up);
    glBindVertexArray(particle_vertex_array_);
    stream(particle_buffer_, particles);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particles.size()));
    count_draw(6, static_cast<long>(particles.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Shared by the screen and billboard passes, which must already have chosen the interface program,
// its uniforms and the blending.
void Device::draw_ui_vertices(const std::vector<UiVertex>& vertices, const Texture* texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_->get(texture));
    glBindVertexArray(ui_vertex_array_);
    stream(ui_buffer_, vertices);
    // Rounds down to whole triangles: 7 vertices draw as 6.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 3 * 3));
    count_draw(static_cast<long>(vertices.size()));
}

void Device::draw_screen_batch(const UiBatch& batch, glm::ivec2 screen_size) {
    if (batch.vertices.size() < 3) return;
    // Without a depth test the order of the calls decides what lies on top.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    ui_program_.use();
    // One program serves both interface passes; this switch selects screen placement, and the
    // billboard pass sets it to 1. It must be set on each call because the uniform keeps its last
    // value.
    ui_program_.set("u_in_world", 0.f);
    ui_program_.set("u_screen_size", vec2(screen_size));
    ui_program_.set("u_texture", 0);
    draw_ui_vertices(batch.vertices, batch.texture);
    glDepthMask(GL_TRUE);
}

void Device::draw_billboard_batch(const BillboardBatch& batch, const glm::mat4& view_projection, vec3 camera_right,
                                  vec3 camera_up) {
    if (batch.vertices.size() < 3) return;
    // Labels marked over_world show through scene geometry; the others are hidden behind nearer
    // surfaces.
    if (batch.over_world) glDisable(GL_DEPTH_TEST);
    else glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    ui_program_.use();
    ui_program_.set("u_in_world", 1.f);
    ui_program_.set("u_view_projection", view_projection);
    ui_program_.set("u_anchor", batch.anchor);
    ui_program_.set("u_right", camera_right);
    ui_program_.set("u_up", camera_up);
    ui_program_.set("u_texture", 0);
    draw_ui_vertices(batch.vertices, batch.texture);
    glDepthMask(GL_TRUE);
    // Restores the test even for an over_world batch, which had turned it off.
    glEnable(GL_DEPTH_TEST);
}

std::vector<std::uint8_t> Device::read_pixels(const RenderTarget& target) {
    // The cast comes first so the product is computed in size_t. At 4 bytes a pixel, a 64 x 32
    // target needs 8192 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(target.width()) * target.height() * 4);
    if (pixels.empty()) return pixels;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer());
    // Rows are packed without padding, matching the size of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

}  // namespace ka::gl

namespace ka::gl {

std::vector<std::uint8_t> Device::read_window(glm::ivec2 size) {
    // Negative sizes are clamped to zero, since converting them to size_t would request an
    // enormous buffer.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(size.x, 0)) * std::max(size.y, 0) * 4);
    if (pixels.empty()) return pixels;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Has to run before the buffers are swapped, as the back buffer's content is undefined
    // afterwards.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace ka::gl
