// One frame of drawing: sky, sun shadows, the world's meshes, particles, labels, then the interface.
#include "engine/render/renderer.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <unordered_set>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/resources.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/character_model.hpp"
#include "engine/render/directional_light.hpp"
#include "engine/render/gl/gl_device.hpp"
#include "engine/render/portrait.hpp"
#include "engine/render/probe_scene.hpp"
#include "engine/render/sky_settings.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/content.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/ui_system.hpp"

namespace ka {

namespace {

// The sun's shadows cover a square around the stretch of course just ahead of the camera.
constexpr float kShadowReach = 10;
constexpr float kShadowRadius = 18;

vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

glm::mat4 sun_view_projection(vec3 direction, vec3 focus) {
    const vec3 d = glm::normalize(direction);
    const vec3 up = std::abs(d.y) > 0.99f ? kForward : kUp;
    const vec3 right = glm::normalize(glm::cross(up, d));
    const vec3 u = glm::cross(d, right);
    // Moving the shadow square in whole texels keeps shadow edges from crawling as the camera moves.
    const float texel = 2 * kShadowRadius / static_cast<float>(gl::Device::kShadowMapSize);
    const vec3 snapped = right * std::floor(glm::dot(focus, right) / texel) * texel +
                         u * std::floor(glm::dot(focus, u) / texel) * texel + d * glm::dot(focus, d);
    const glm::mat4 view = glm::lookAtLH(snapped - d * 150.f, snapped, up);
    return glm::orthoLH_NO(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.f, 300.f) * view;
}

glm::mat4 screen_to_ndc(glm::ivec2 size) {
    return glm::translate(glm::mat4(1), vec3(-1, -1, 0)) *
           glm::scale(glm::mat4(1), vec3(2.f / static_cast<float>(std::max(size.x, 1)),
                                         2.f / static_cast<float>(std::max(size.y, 1)), 1));
}

template <class T>
const T* first_active(const World& world) {
    for (const T* t : world.find_components<T>())
        if (t->active_and_enabled()) return t;
    return nullptr;
}

}  // namespace

struct Renderer::Gpu {
    std::unique_ptr<gl::Device> device;
    gl::RenderTarget portrait;
    gl::RenderTarget scene;  // the 3D scene below full scale, and the first-launch measurement
    // The frame is drawn into the window's back buffer and shown at the start of the next
    // render, so until then it can still be read back for screenshots.
    glm::ivec2 frame_size{0};
    bool unshown_frame = false;
    // At most two frames are queued on the GPU: drawing one frame overlaps the GPU finishing the
    // one before, and the queue never grows without bound (a software driver would let it).
    std::deque<GLsync> frames_in_flight;
    ~Gpu() {
        for (GLsync fence : frames_in_flight) glDeleteSync(fence);
    }
};

Renderer::Renderer(Window* window) : window_(window), portraits_(std::make_shared<PortraitSource>(CharacterTable{})) {
    if (window_) {
        if (auto device = gl::Device::create(window_->is_gles())) {
            gpu_ = std::make_unique<Gpu>();
            gpu_->device = std::move(device);
        } else {
            log::error("renderer: the GL pipeline could not be built; running without drawing");
        }
    }
    portraits_->attach(this);
}

Renderer::~Renderer() { portraits_->attach(nullptr); }

void Renderer::set_characters(World& world, CharacterTable table) {
    characters_ = std::move(table);
    portraits_->set_table(characters_);
    world.set_service<CharacterTable>(&characters_);
}

void Renderer::render(World& world) {
    if (!gpu_) return;
    using clock = std::chrono::steady_clock;
    const auto waits_from = clock::now();
    if (gpu_->unshown_frame) window_->swap();
    gpu_->unshown_frame = false;
    while (gpu_->frames_in_flight.size() >= 2) {
        glClientWaitSync(gpu_->frames_in_flight.front(), GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(gpu_->frames_in_flight.front());
        gpu_->frames_in_flight.pop_front();
    }
    const auto submit_from = clock::now();
    if (auto* screen = world.service<Screen>()) window_->update_screen(*screen);
    gpu_->device->reset_draw_calls();
    draw(world);
    stats_.submit_ms = std::chrono::duration<double, std::milli>(clock::now() - submit_from).count();
    stats_.driver_wait_ms = std::chrono::duration<double, std::milli>(submit_from - waits_from).count();
    stats_.draw_calls = gpu_->device->draw_calls();
    stats_.triangles = gpu_->device->triangles();
    gpu_->device->textures().end_frame();
    gpu_->device->end_frame();
    gpu_->frames_in_flight.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    glFlush();
}

struct Renderer::View {
    glm::mat4 view_projection{1};
    vec3 right{1, 0, 0}, up{0, 1, 0};
};

namespace {
glm::ivec2 scaled(glm::ivec2 size, int percent) {
    return glm::max(glm::ivec2(1), (size * percent + 50) / 100);
}
}  // namespace

void Renderer::set_quality(RenderQuality quality) {
    quality.scale_percent = std::clamp(quality.scale_percent, 10, 100);
    quality_ = quality;
}

void Renderer::draw(World& world) {
    gl::Device& device = *gpu_->device;
    const glm::ivec2 size = window_->drawable_size();
    if (size.x <= 0 || size.y <= 0) return;

    const UiDrawList* ui = world.service<UiDrawList>();
    std::unordered_set<const Object*> shown_in_ui;
    if (ui)
        for (const auto& item : ui->screen)
            if (const auto* model = std::get_if<UiModelItem>(&item); model && model->root)
                shown_in_ui.insert(model->root);

    stats_ = {};
    if (const Camera* camera = Camera::main(world)) {
        // Below full scale the scene goes to its own smaller target, which is then stretched over the
        // window with a linear filter; the interface is drawn on top at the window's own resolution.
        glm::ivec2 scene_size = scaled(size, quality_.scale_percent);
        const bool offscreen = scene_size != size && gpu_->scene.ensure(scene_size.x, scene_size.y);
        if (!offscreen) scene_size = size;
        const View view =
            draw_scene(world, *camera, offscreen ? &gpu_->scene : nullptr, scene_size, size, ui, shown_in_ui);
        if (offscreen) device.upscale_to_window(gpu_->scene, size);
        // The player's own tag is interface: it stays sharp over the scaled scene.
        if (ui)
            for (const BillboardBatch& b : ui->world)
                if (b.over_world) device.draw_billboard_batch(b, view.view_projection, view.right, view.up);
    } else {
        device.bind_window(size);
        const SkySettings fallback_sky;
        glClearColor(fallback_sky.horizon_color.r, fallback_sky.horizon_color.g, fallback_sky.horizon_color.b, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    if (ui) {
        gl::Lighting item_light;
        // Models inside the interface are lit from the front and above, in their own space.
        item_light.light_direction = glm::normalize(vec3(0.35f, -0.6f, -0.72f));
        item_light.sky_color = vec3(1);
        item_light.ground_color = vec3(0.7f);
        item_light.ambient = 0.6f;
        item_light.view_position = vec3(0, 1, 8);
        for (const auto& item : ui->screen) {
            if (const auto* batch = std::get_if<UiBatch>(&item)) {
                device.draw_screen_batch(*batch, size);
            } else if (const auto* model = std::get_if<UiModelItem>(&item); model && model->root) {
                device.clear_depth();
                const glm::mat4 item_view_projection = screen_to_ndc(size) * model->model_to_screen;
                gatherer_.gather_subtree(*model->root, {}, item_list_);
                device.draw_meshes(item_list_, item_view_projection, item_light, false);
                // Particles face the viewer: along the screen's axes, brought back into the model's space.
                gather_particles_under(*model->root, particles_);
                const glm::mat3 back = glm::inverse(glm::mat3(model->model_to_screen));
                device.draw_particles(particles_, item_view_projection, glm::normalize(back * kRight),
                                      glm::normalize(back * kUp));
            }
        }
    }
    gpu_->frame_size = size;
    gpu_->unshown_frame = true;
}

Renderer::View Renderer::draw_scene(World& world, const Camera& camera, const gl::RenderTarget* target,
                                    glm::ivec2 scene_size, glm::ivec2 window_size, const UiDrawList* ui,
                                    const std::unordered_set<const Object*>& shown_in_ui) {
    gl::Device& device = *gpu_->device;
    const SkySettings fallback_sky;
    const SkySettings* found_sky = first_active<SkySettings>(world);
    const SkySettings& sky = found_sky ? *found_sky : fallback_sky;
    const glm::mat4 view = camera.view();
    View out;
    out.view_projection =
        camera.projection(static_cast<float>(window_size.x) / static_cast<float>(window_size.y)) * view;
    const glm::mat4& view_projection = out.view_projection;
    const vec3 eye = camera.transform().position();
    const quat eye_rotation = camera.transform().rotation();
    gl::Lighting lighting;
    lighting.sky_color = rgb(sky.horizon_color);
    lighting.ground_color = rgb(sky.bottom_color) * 0.8f;
    lighting.ambient = sky.ambient;
    lighting.fog = sky.fog_end > sky.fog_start;
    lighting.fog_color = rgb(sky.fog_color);
    lighting.fog_range = {sky.fog_start, sky.fog_end};
    lighting.view_position = eye;
    if (const DirectionalLight* sun = first_active<DirectionalLight>(world)) {
        lighting.light_direction = glm::normalize(sun->direction());
        lighting.light_color = rgb(sun->color) * sun->intensity;
        lighting.shadows = sun->shadows && quality_.shadows;
    } else {
        lighting.light_direction = glm::normalize(euler_degrees({50, -35, 0}) * kForward);
    }

    // Labels and level of detail measure in the window's pixels, whatever the scene is drawn at.
    const float focal_pixels = static_cast<float>(window_size.y) * 0.5f /
                               std::tan(glm::radians(std::clamp(camera.fov, 1.f, 179.f)) * 0.5f);
    if (auto* ui_system = world.system<UiSystem>())
        ui_system->set_label_view({eye, eye_rotation * kForward, view_projection, vec2(window_size), focal_pixels});

    GatherOptions options;
    options.camera_rotation = eye_rotation;
    options.skip_roots = &shown_in_ui;
    options.detail = DetailView{eye, focal_pixels};
    if (lighting.shadows) {
        vec3 ahead = eye_rotation * kForward;
        ahead.y = 0;
        if (glm::dot(ahead, ahead) > 1e-6f) ahead = glm::normalize(ahead);
        const glm::mat4 sun_view = sun_view_projection(lighting.light_direction, eye + ahead * kShadowReach);
        options.cull = CullVolume::from_view_projection(sun_view);
        options.shadow_casters_only = true;
        options.least_detail = 1;
        gatherer_.gather_world(world, options, shadow_list_);
        device.draw_shadow_map(shadow_list_, sun_view);
        stats_.shadow_casters = static_cast<int>(shadow_list_.instances.size());
        ++stats_.shadow_passes;
    }
    // Only now is the scene's target bound and cleared. A software driver queues each target's work as
    // one batch for its threads, and keeps only a few such batches: a clear left waiting while the
    // shadow map is drawn becomes a batch of its own, and the frame's meshes then wait for the
    // previous frame to finish before they can be queued.
    if (target) device.bind(*target);
    else device.bind_window(scene_size);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    options.cull = CullVolume::from_view_projection(view_projection);
    options.shadow_casters_only = false;
    options.least_detail = 0;
    gatherer_.gather_world(world, options, main_list_);
    device.draw_meshes(main_list_, view_projection, lighting);
    device.draw_sky(glm::inverse(view_projection), eye,
                    {rgb(sky.top_color), rgb(sky.horizon_color), rgb(sky.bottom_color)});
    stats_.mesh_instances = static_cast<int>(main_list_.instances.size());
    stats_.mesh_batches = static_cast<int>(main_list_.batches.size());
    stats_.scene_size = scene_size;

    gather_particles(world, shown_in_ui, particles_);
    out.right = eye_rotation * kRight;
    out.up = eye_rotation * kUp;
    device.draw_particles(particles_, view_projection, out.right, out.up);
    stats_.particles = static_cast<int>(particles_.size());
    if (ui)
        for (const BillboardBatch& b : ui->world)
            if (!b.over_world) device.draw_billboard_batch(b, view_projection, out.right, out.up);
    return out;
}

std::optional<double> Renderer::measure_frame_ms() {
    if (!gpu_) return std::nullopt;
    constexpr int kWarmUp = 2, kTimed = 6;
    const glm::ivec2 size = window_->drawable_size();
    if (size.x <= 0 || size.y <= 0 || !gpu_->scene.ensure(size.x, size.y)) return std::nullopt;
    World course;
    course.set_service<CharacterTable>(&characters_);
    build_probe_scene(course, characters_);
    const Camera* camera = Camera::main(course);
    const RenderQuality kept = quality_;
    quality_ = RenderQuality{};
    std::vector<double> costs;
    gl::Device& device = *gpu_->device;
    // Whatever the GPU still has queued is not this measurement's.
    glFinish();
    for (int i = 0; i < kWarmUp + kTimed; ++i) {
        const auto from = std::chrono::steady_clock::now();
        draw_scene(course, *camera, &gpu_->scene, size, size, nullptr, {});
        device.end_frame();
        glFinish();
        if (i >= kWarmUp)
            costs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count());
    }
    quality_ = kept;
    stats_ = {};
    device.bind_window(size);
    // Other work on the device only ever slows a frame down, so the fastest is the truest.
    return *std::min_element(costs.begin(), costs.end());
}

namespace {
// GL reads rows from the bottom; textures keep row 0 at the top.
Texture top_row_first(const std::vector<std::uint8_t>& bottom_first, int width, int height) {
    Texture t;
    t.width = width;
    t.height = height;
    t.pixels.resize(bottom_first.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottom_first.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    t.pixels.begin() + static_cast<std::ptrdiff_t>(y * row));
    return t;
}
}  // namespace

bool Renderer::screenshot(const std::string& path) {
    if (!gpu_ || !gpu_->unshown_frame) {
        log::error("screenshot " + path + ": " + (gpu_ ? "nothing drawn yet" : "the headless renderer draws nothing"));
        return false;
    }
    const glm::ivec2 size = gpu_->frame_size;
    auto pixels = gpu_->device->read_window(size);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(path.c_str(), size.x, size.y, 4, pixels.data(), size.x * 4);
    if (!ok) log::error("screenshot " + path + ": could not write the file");
    return ok != 0;
}

std::optional<Texture> Renderer::last_frame() {
    if (!gpu_ || !gpu_->unshown_frame) return std::nullopt;
    const glm::ivec2 size = gpu_->frame_size;
    Texture t = top_row_first(gpu_->device->read_window(size), size.x, size.y);
    t.name = "last frame";
    return t;
}

Texture Renderer::portrait(const CharacterSpec& figure) {
    if (!gpu_ || !gpu_->portrait.ensure(kPortraitSize, kPortraitSize)) return paint_portrait(figure);
    gl::Device& device = *gpu_->device;
    // A scratch world holds the model just long enough to draw it.
    World studio;
    Object& holder = studio.create("Portrait");
    build_character(holder, figure);
    gatherer_.gather_subtree(holder, {}, item_list_);

    // Head and shoulders, with room above for the tallest hats.
    const vec3 eye{0, 1.75f, 3.f};
    const quat look = look_rotation(vec3{0, 1.6f, 0} - eye);
    const glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1), eye) * glm::mat4_cast(look));
    const glm::mat4 view_projection = glm::perspectiveLH_NO(glm::radians(28.f), 1.f, 0.1f, 20.f) * view;

    device.bind(gpu_->portrait);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    const Color white{1, 1, 1, 1};
    auto mix = [](Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
    };
    const Color top = mix(figure.colors.accent, white, 0.55f), bottom = mix(figure.colors.belly, white, 0.3f);
    const float s = kPortraitSize;
    UiBatch backdrop;
    backdrop.vertices = {{{0, 0}, {0, 1}, bottom}, {{s, 0}, {1, 1}, bottom}, {{s, s}, {1, 0}, top},
                         {{0, 0}, {0, 1}, bottom}, {{s, s}, {1, 0}, top},    {{0, s}, {0, 0}, top}};
    device.draw_screen_batch(backdrop, {kPortraitSize, kPortraitSize});

    gl::Lighting lighting;
    lighting.light_direction = glm::normalize(vec3(0.4f, -0.6f, -0.7f));
    lighting.light_color = vec3(1.f, 0.97f, 0.9f);
    lighting.sky_color = vec3(0.9f, 0.95f, 1.f);
    lighting.ground_color = vec3(0.6f);
    lighting.ambient = 0.6f;
    lighting.view_position = eye;
    device.draw_meshes(item_list_, view_projection, lighting);

    Texture t = top_row_first(device.read_pixels(gpu_->portrait), kPortraitSize, kPortraitSize);
    for (std::size_t i = 3; i < t.pixels.size(); i += 4) t.pixels[i] = 255;
    return t;
}

Renderer& install_renderer(World& world, Window* window) {
    Renderer& renderer = world.add_system(std::make_unique<Renderer>(window));
    if (auto* content = world.service<Content>()) renderer.set_characters(world, CharacterTable::load(*content));
    else log::error("renderer: no content service, so no character table: characters and portraits are unavailable");
    if (auto* resources = world.service<Resources>()) register_portraits(*resources, renderer.portrait_source());
    if (auto* screen = world.service<Screen>(); screen && window) window->update_screen(*screen);
    return renderer;
}

}  // namespace ka
