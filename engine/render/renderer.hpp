// The renderer: a system of the render phase that draws the main camera's view of the world, the
// particles and the interface's draw list, then shows the frame. Without a window it is the
// headless renderer: every component still works and only drawing is skipped.
//
// The interface fills its draw list (a UiDrawList world service) at a render order below kOrder.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/system.hpp"
#include "engine/core/texture.hpp"
#include "engine/render/character_table.hpp"
#include "engine/render/draw_gather.hpp"

namespace ka {

class Camera;
class Object;
class Window;
class World;
class PortraitSource;
namespace gl {
class RenderTarget;
}
struct UiDrawList;

// How much of the scene's look a device can afford. The interface is always drawn at full resolution.
struct RenderQuality {
    // The 3D scene is drawn at this share of the window's size and scaled up to it; 100 draws it
    // straight into the window.
    int scale_percent = 100;
    bool shadows = true;  // off: no shadow pass at all, whatever the sun asks for

    bool operator==(const RenderQuality&) const = default;
};

struct FrameStats {
    int draw_calls = 0;
    int shadow_passes = 0;
    glm::ivec2 scene_size{0};  // the pixels the 3D scene was drawn at (0 when nothing was)
    int mesh_instances = 0;  // drawn in the camera pass
    int mesh_batches = 0;
    int shadow_casters = 0;
    int particles = 0;
    long triangles = 0;  // every pass: shadows, scene, particles, interface
    // Wall time of the last frame on the main thread: building and submitting its draws, and blocked on
    // the GL driver (the buffer swap and the wait for the frame two back).
    double submit_ms = 0;
    double driver_wait_ms = 0;
};

class Renderer final : public System {
public:
    static constexpr int kOrder = 500;

    explicit Renderer(Window* window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int order() const override { return kOrder; }
    void render(World& world) override;

    bool headless() const { return !gpu_; }
    const FrameStats& stats() const { return stats_; }
    const RenderQuality& quality() const { return quality_; }
    // Takes effect from the next frame drawn; the scale is kept within 10 to 100 percent.
    void set_quality(RenderQuality quality);
    // What one full-quality frame of a typical race costs this device, in milliseconds: the fastest of
    // a few frames of a built-in course drawn offscreen at the window's size, each waited for to the
    // end. nullopt when headless. Takes a few tenths of a second; nothing of it is shown.
    std::optional<double> measure_frame_ms();
    // Writes the frame drawn by the last render as a PNG; false (and a log line) when headless,
    // before the first frame or on failure. Call it between frames (the frame is shown at the start
    // of the next render).
    bool screenshot(const std::string& path);
    // The same frame, row 0 at the top; nullopt when there is none.
    std::optional<Texture> last_frame();
    // The character's head and shoulders, square: drawn from its model when GL is there.
    Texture portrait(const CharacterSpec& figure);

    // The character table that CharacterModel and the portraits use (a world service too).
    const CharacterTable& characters() const { return characters_; }
    void set_characters(World& world, CharacterTable table);
    // What the resources call for "nv/<n>".
    const std::shared_ptr<PortraitSource>& portrait_source() const { return portraits_; }

private:
    struct Gpu;
    void draw(World& world);
    struct View;
    // The camera's view of the world's meshes, sky, particles and the interface's labels that sit in
    // the scene, into target (null: the window) cleared first, at scene_size; window_size is what
    // labels measure in. The sun's shadow map is drawn before the target is bound.
    View draw_scene(World& world, const Camera& camera, const gl::RenderTarget* target, glm::ivec2 scene_size,
                    glm::ivec2 window_size, const UiDrawList* ui,
                    const std::unordered_set<const Object*>& shown_in_ui);

    Window* window_ = nullptr;
    std::unique_ptr<Gpu> gpu_;
    DrawGatherer gatherer_;
    MeshDrawList main_list_, shadow_list_, item_list_;
    std::vector<ParticleInstance> particles_;
    FrameStats stats_;
    RenderQuality quality_;
    CharacterTable characters_;
    std::shared_ptr<PortraitSource> portraits_;
};

// Adds the renderer to the world (window null: headless). When the world has them, it reads the
// character table from the Content service, serves portraits "nv/<n>" through the Resources
// service and keeps the Screen service at the drawable size; set those services first.
Renderer& install_renderer(World& world, Window* window);

}  // namespace ka
