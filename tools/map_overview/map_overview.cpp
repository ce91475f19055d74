// Renders an overview picture of each race map from the game itself: the map is opened as a race would
// open it, its interface hidden, and a high camera over its course takes one offscreen frame. The
// pictures are the textures "map/<index>" that the menu's map selection shows.
//
//   map_overview [--content DIR] [--width W] [--height H] [MAP...]     (default: every race map, 2 to 11)
//
// Needs GL: a display, or SDL_VIDEODRIVER=offscreen (chosen when nothing else is asked for).

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/web_request.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sky_settings.hpp"
#include "engine/render/window.hpp"
#include "engine/store/memory_store.hpp"
#include "engine/ui/canvas.hpp"
#include "game/profile/profile.hpp"
#include "game/race/AutopilotRoute.hpp"
#include "game/race/CameraController.hpp"
#include "tools/support/picture_window.hpp"

using namespace knockabout;

namespace {

constexpr int kFirstMap = 2, kLastMap = 11;
constexpr float kFrame = 1.f / 60.f;
constexpr float kPitchDegrees = 42, kYawDegrees = 62;
constexpr float kAbove = 2;  // metres above the course kept in view, for the racers standing on it

struct Span {
    ka::vec3 low{1e9f}, high{-1e9f};
    void add(ka::vec3 p) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
};

// The course is everything drawn under "Course" (floors, pieces, the finish), without the sea below.
std::optional<Span> course_span(const ka::World& world) {
    if (!world.find_component<AutopilotRoute>()) return std::nullopt;
    Span span;
    bool any = false;
    for (const auto* m : world.find_components<ka::MeshRenderer>()) {
        const ka::Object& o = m->object();
        if (o.path().rfind("Course/", 0) != 0 || !o.active_in_hierarchy()) continue;
        const ka::vec3 half = m->size() * o.transform.lossy_scale() * 0.5f, at = o.transform.position();
        span.add(at - half);
        span.add(at + half);
        any = true;
    }
    if (!any) return std::nullopt;
    return span;
}

// Where the camera stands, seen from the course's middle: up and out to the right-hand side, a little
// behind, so that the course runs across the picture from the start at the lower left.
ka::vec3 view_direction() {
    const float pitch = glm::radians(kPitchDegrees), yaw = glm::radians(kYawDegrees);
    return {std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
}

// Every corner of the course's box lies inside the picture, with a small border.
bool fits(const ka::Camera& camera, const Span& span, float aspect) {
    const glm::mat4 to_clip = camera.projection(aspect) * camera.view();
    for (int i = 0; i < 8; ++i) {
        const ka::vec3 corner(i & 1 ? span.high.x : span.low.x, i & 2 ? span.high.y + kAbove : span.low.y,
                              i & 4 ? span.high.z : span.low.z);
        const glm::vec4 clip = to_clip * glm::vec4(corner, 1);
        if (clip.w <= 0 || std::abs(clip.x / clip.w) > 0.94f || std::abs(clip.y / clip.w) > 0.9f) return false;
    }
    return true;
}

// A high camera over the whole course, as near as the picture allows.
void frame_course(ka::Camera& camera, const Span& span, float aspect) {
    const ka::vec3 centre = (span.low + span.high) * 0.5f;
    const ka::vec3 away = view_direction();
    auto& t = camera.object().transform;
    for (float distance = 20; distance < 2000; distance *= 1.03f) {
        t.set_position(centre + away * distance);
        t.set_rotation(ka::look_rotation(-away));
        camera.far_plane = std::max(camera.far_plane, distance * 3);
        if (fits(camera, span, aspect)) return;
    }
}

bool render_map(ka::Window& window, const std::string& content, int index, const std::filesystem::path& out) {
    RuntimeConfig config;
    config.content_dir = content;
    config.seed = 1;
    config.window = &window;
    config.store = std::make_unique<ka::MemoryStore>();
    config.web = std::make_unique<ka::OfflineWebClient>();
    Runtime game(std::move(config));
    Profile p(game.store());
    p.set(keys::ISGAMESTART, 1);
    p.set(keys::GamePlay, 0);
    p.set(keys::MapChange, index);
    if (!game.open(std::to_string(index))) {
        ka::log::error("map " + std::to_string(index) + ": no such scene");
        return false;
    }
    const auto span = course_span(game.world());
    if (!span) {
        ka::log::info("map " + std::to_string(index) + ": no course yet, no picture");
        game.quit();
        return false;
    }
    for (auto* flight : game.world().find_components<CameraController>()) flight->set_enabled(false);
    for (auto* canvas : game.world().find_components<ka::Canvas>()) canvas->object().set_active(false);
    // The overview sees the whole course: no fog in between.
    for (auto* sky : game.world().find_components<ka::SkySettings>()) {
        sky->fog_start = 1000;
        sky->fog_end = 2000;
    }
    ka::Camera* camera = ka::Camera::main(game.world());
    if (!camera) {
        ka::log::error("map " + std::to_string(index) + ": no camera");
        return false;
    }
    const glm::ivec2 size = window.drawable_size();
    // A few frames: the scene settles (flipping bridges and hammers start to move) before the picture.
    for (int i = 0; i < 20; ++i) {
        frame_course(*camera, *span, static_cast<float>(size.x) / static_cast<float>(size.y));
        game.step(kFrame);
    }
    const auto path = out / (std::to_string(index) + ".png");
    const bool ok = game.world().system<ka::Renderer>()->screenshot(path.string());
    game.quit();
    if (ok) ka::log::info("map " + std::to_string(index) + ": " + path.string());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Overview pictures of the race maps, as the menu's map selection shows them"};
    std::string content = KNOCKABOUT_CONTENT_DIR;
    int width = 480, height = 270;
    std::vector<int> maps;
    app.add_option("--content", content, "the content folder; pictures go to its textures/map/");
    app.add_option("--width", width, "picture width in pixels")->check(CLI::Range(64, 4096));
    app.add_option("--height", height, "picture height in pixels")->check(CLI::Range(64, 4096));
    app.add_option("maps", maps, "race map build indexes (default: all)")->check(CLI::Range(kFirstMap, kLastMap));
    CLI11_PARSE(app, argc, argv);
    if (maps.empty())
        for (int i = kFirstMap; i <= kLastMap; ++i) maps.push_back(i);

    return tools::with_picture_window("Knockabout map overview", width, height, [&](ka::Window& window) {
        const std::filesystem::path out = std::filesystem::path(content) / "textures" / "map";
        std::filesystem::create_directories(out);
        int failed = 0;
        for (int index : maps)
            if (!render_map(window, content, index, out)) ++failed;
        return failed == static_cast<int>(maps.size()) ? 1 : 0;
    });
}
