// Records every race: when a race map opens it notes how the world stood just before (random state, game
// clock, the fixed-step remainder), the profile and the content, then the player's final stick and jump
// each frame. The recording is saved when the race's scene closes or the recorder finishes.
#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/system.hpp"
#include "game/replay/ReplayFile.hpp"

namespace ka {
class World;
class SceneManager;
class Content;
class KeyValueStore;
}  // namespace ka

namespace knockabout {

class ReplayRecorder final : public ka::System {
public:
    // Adds the recorder to the world; recordings go to the folder, the last ten kept.
    static ReplayRecorder& install(ka::World& world, std::filesystem::path folder);

    ReplayRecorder(ka::World& world, std::filesystem::path folder);
    ~ReplayRecorder() override;

    // First in the frame, to see the time scale the frame runs at before anything changes it.
    int order() const override { return -1000; }
    void input(ka::World& world) override;
    void scene_unloading(ka::World& world) override;
    // Saves the race being recorded, if any.
    void finish();
    bool recording() const { return recording_.has_value(); }
    const std::optional<std::filesystem::path>& last_saved() const { return last_saved_; }

private:
    struct Start {
        ka::Random::State random;
        ka::Time time;
        float fixed_remainder;
        std::vector<ka::StoredValue> profile;
    };
    void take_start();
    void scene_loaded(int index, const std::string& name, const std::string& file);
    void frame(ka::vec2& stick, bool& jump_pressed, bool& jump_held);
    void record_free_touches(std::uint64_t index);

    ka::World& world_;
    std::filesystem::path folder_;
    Start start_{};
    std::optional<ReplayFile> recording_;
    float frame_scale_ = 1;
    std::uint64_t frames_ = 0;  // of the race being recorded
    std::set<int> free_touches_;  // the free touches being followed
    std::optional<std::filesystem::path> last_saved_;
};

}  // namespace knockabout
