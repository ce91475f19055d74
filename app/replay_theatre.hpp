// Watching the last race from the lobby, the app's side of it: the race plays again in a second world of
// its own, on a profile in memory, while the lobby's world waits unstepped; when the replay ends or the
// viewer closes it, the lobby is shown again exactly as it was left. The player's saved profile and the
// battle's progress are never touched.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime.hpp"
#include "game/replay/ReplayHost.hpp"
#include "game/replay/ReplayPlayer.hpp"
#include "game/replay/script_instances.hpp"

namespace knockabout {

class ReplayViewer;

class ReplayTheatre final : public ReplayHost {
public:
    struct Setup {
        std::filesystem::path content_dir;
        std::filesystem::path folder;  // where the races are recorded
        ka::Window* window = nullptr;  // none: the replay is not drawn
        bool narrate = false;          // tell the replay's race on standard output, as headless runs do
    };
    // Offers itself to the lobby's world as its ReplayHost.
    ReplayTheatre(Runtime& lobby, Setup setup);
    ~ReplayTheatre() override;
    ReplayTheatre(const ReplayTheatre&) = delete;
    ReplayTheatre& operator=(const ReplayTheatre&) = delete;

    std::optional<std::string> unavailable() const override;
    void watch() override { requested_ = true; }

    // One frame of the world on show: the lobby's with the given seconds, or the replay's with the
    // recorded frame's time. Returns the seconds the frame took.
    float step(float lobby_seconds);
    bool watching() const { return replay_ != nullptr; }
    // The world on show, which window events, pauses and screenshots belong to.
    Runtime& showing() { return replay_ ? *replay_ : lobby_; }
    ReplayViewer* viewer() const;

    // How the last replay went, as it was closed.
    struct Watched {
        std::string scene;          // the race map
        bool finished = false;      // played to its end
        bool diverged = false;      // stopped: it no longer followed the recording
        std::vector<ka::StoredValue> profile;  // the replay's profile in memory as it closed
    };
    const std::optional<Watched>& last_watched() const { return last_watched_; }

private:
    std::optional<ReplayFile> last_race(std::string& why) const;
    void open();
    void close();

    Runtime& lobby_;
    Setup setup_;
    bool requested_ = false;
    std::unique_ptr<Runtime> replay_;
    std::unique_ptr<ReplayPlayer> player_;
    std::string scene_;
    bool stopped_ = false;  // on a notice: only closing is left
    ScriptInstances lobby_instances_;
    std::optional<Watched> last_watched_;
};

}  // namespace knockabout
