// The running game: the engine context with every bridge and service in place and the game's scripts
// registered. main() and the game tests both start from here.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/adverts.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/resources.hpp"
#include "engine/platform/web_request.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/builder.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/store.hpp"

namespace knockabout {

struct RuntimeConfig {
    std::filesystem::path content_dir;
    std::uint64_t seed = 1;
    bool headless = true;
    std::unique_ptr<ka::KeyValueStore> store;      // default: an in-memory store
    std::unique_ptr<ka::Clock> clock;              // default: the system clock
    std::unique_ptr<ka::AdvertService> adverts;    // default: the sponsor card, or adverts that always complete headless
    bool sponsor_card_headless = false;            // headless runs show the sponsor card too (the command line)
    ka::DependencyStatus analytics_status = ka::DependencyStatus::Available;
    std::unique_ptr<ka::WebClient> web;            // default: https requests on libcurl
    ka::Window* window = nullptr;  // none: the headless renderer
    // A windowed first launch times the device to choose its graphics settings; replays do not.
    bool measure_first_launch = true;
};

// "2" names build index 2; anything else is a scene name.
std::optional<int> parse_build_index(const std::string& text);

class Runtime {
public:
    explicit Runtime(RuntimeConfig config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    ka::World& world() { return *world_; }
    ka::SceneManager& scenes() { return *scenes_; }
    ka::SceneBuilder& builder() { return *builder_; }
    ka::KeyValueStore& store() { return *store_; }
    ka::Clock& clock() { return *clock_; }
    ka::AdvertService& adverts() { return *advert_service_; }
    ka::AnalyticsService& analytics() { return analytics_; }
    ka::AudioSystem& audio() { return *audio_; }
    ka::Resources& resources() { return resources_; }
    ka::Content& content() { return content_; }
    const ka::ComponentRegistry& registry() const { return registry_; }

    // Opens a scene by build index or name now; false when there is no such scene.
    bool open(const std::string& index_or_name);
    void step(float seconds) { world_->step(seconds); }
    void run_frames(long frames, float frame_seconds);
    // Runs until the game time reaches the given seconds from now.
    void run_seconds(double seconds, float frame_seconds);
    void pause(bool paused) { world_->app_pause(paused); }
    void quit();

private:
    ka::Content content_;
    ka::Resources resources_;
    ka::ComponentRegistry registry_;
    std::unique_ptr<ka::KeyValueStore> store_;
    std::unique_ptr<ka::Clock> clock_;
    std::unique_ptr<ka::AdvertService> adverts_;
    ka::AnalyticsService analytics_;
    std::unique_ptr<ka::WebClient> web_;  // outlives the world, whose scripts hold its requests
    std::unique_ptr<ka::AudioSystem> audio_;
    ka::Screen screen_;
    std::unique_ptr<ka::World> world_;
    // Made with the world and taken down before it.
    std::unique_ptr<ka::AdvertService> sponsor_card_;
    ka::AdvertService* advert_service_ = nullptr;
    std::unique_ptr<ka::SceneBuilder> builder_;
    ka::SceneManager* scenes_ = nullptr;
    bool quit_ = false;
};

}  // namespace knockabout
