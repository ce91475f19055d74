// Scenes by build index or name, loaded at the end of a frame; asynchronous loads report progress and
// wait for permission to activate. Objects kept across scenes survive every load.
//
// The manifest (content/scenes/manifest.json) lists {"index", "name", "file"} for every scene.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/system.hpp"
#include "engine/scene/builder.hpp"

namespace ka {

struct SceneEntry {
    int index = -1;
    std::string name;
    std::string file;
};

// A pending asynchronous load. Progress stops at 0.9 until activation is allowed, then reaches 1.
class AsyncLoad {
public:
    float progress() const { return done_ ? 1.f : (ready_ ? 0.9f : 0.f); }
    bool is_done() const { return done_; }
    bool allow_scene_activation = false;
    const SceneEntry& scene() const { return entry_; }

private:
    friend class SceneManager;
    SceneEntry entry_;
    bool ready_ = false;
    bool done_ = false;
};

class SceneManager final : public System {
public:
    SceneManager(World& world, SceneBuilder& builder);

    // Reads the manifest; false (and a log line) when it is missing or malformed.
    bool load_manifest(const std::string& relative_path = "scenes/manifest.json");
    const std::vector<SceneEntry>& scenes() const { return scenes_; }
    std::optional<SceneEntry> entry(int index) const;
    std::optional<SceneEntry> entry(const std::string& name) const;

    // Replaces the open scene at the end of this frame.
    void load(int index);
    void load(const std::string& name);
    // Starts an asynchronous load; nullptr (and a log line) for an unknown scene.
    std::shared_ptr<AsyncLoad> load_async(int index);
    std::shared_ptr<AsyncLoad> load_async(const std::string& name);
    // Replaces the open scene now; used at start-up and by tests.
    LoadReport load_now(const SceneEntry& entry);

    const SceneEntry& active() const { return active_; }
    // Called after each scene has been built and brought to life.
    void on_loaded(std::function<void(const SceneEntry&, const LoadReport&)> listener) {
        listeners_.push_back(std::move(listener));
    }
    std::size_t loads_completed() const { return loads_completed_; }

    int order() const override { return 1000; }
    void end_frame(World& world) override;

private:
    std::shared_ptr<AsyncLoad> request(const std::optional<SceneEntry>& entry, const std::string& what);

    World& world_;
    SceneBuilder& builder_;
    std::vector<SceneEntry> scenes_;
    std::deque<std::shared_ptr<AsyncLoad>> pending_;
    SceneEntry active_;
    std::vector<std::function<void(const SceneEntry&, const LoadReport&)>> listeners_;
    std::size_t loads_completed_ = 0;
};

}  // namespace ka
