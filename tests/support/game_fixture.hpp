// A headless game on an in-memory profile, a set clock and scripted adverts, stepped at 60 frames a
// second. The profile outlives each launch, as the device's store does.
#pragma once
#include <gtest/gtest.h>

#include "app/runtime.hpp"
#include "engine/store/memory_store.hpp"
#include "game/profile/profile.hpp"

namespace knockabout::test {

inline constexpr float kFrame = 1.f / 60.f;
inline const ka::LocalDateTime kNoon{2026, 12, 23, 12, 0, 0};

// Lends the fixture's store to one launch.
class LentStore final : public ka::KeyValueStore {
public:
    explicit LentStore(ka::KeyValueStore& s) : s_(s) {}
    std::int32_t get_int(const std::string& k, std::int32_t f) const override { return s_.get_int(k, f); }
    float get_float(const std::string& k, float f) const override { return s_.get_float(k, f); }
    std::string get_string(const std::string& k, const std::string& f) const override { return s_.get_string(k, f); }
    void set_int(const std::string& k, std::int32_t v) override { s_.set_int(k, v); }
    void set_float(const std::string& k, float v) override { s_.set_float(k, v); }
    void set_string(const std::string& k, const std::string& v) override { s_.set_string(k, v); }
    bool has(const std::string& k) const override { return s_.has(k); }
    std::vector<ka::StoredValue> entries() const override { return s_.entries(); }

private:
    ka::KeyValueStore& s_;
};

class GameFixture : public testing::Test {
protected:
    ka::MemoryStore store;
    Profile profile{store};
    ka::SetClock* clock = nullptr;
    ka::ScriptedAdverts* adverts = nullptr;
    std::unique_ptr<Runtime> game;
    std::uint64_t seed = 1;  // the random source of the next launch

    // Starts the game as a launch does: a new run on the same profile, opening the start-up scene (or the
    // given one; none for a test that builds its own small course into an empty world).
    void launch(ka::LocalDateTime at = kNoon, ka::DependencyStatus analytics = ka::DependencyStatus::Available,
                const std::string& first_scene = "0") {
        if (game) game->quit();
        game.reset();
        RuntimeConfig config;
        config.content_dir = KNOCKABOUT_CONTENT_DIR;
        config.seed = seed;
        config.store = std::make_unique<LentStore>(store);
        auto c = std::make_unique<ka::SetClock>(at);
        clock = c.get();
        config.clock = std::move(c);
        auto a = std::make_unique<ka::ScriptedAdverts>();
        adverts = a.get();
        config.adverts = std::move(a);
        config.analytics_status = analytics;
        config.web = std::make_unique<ka::OfflineWebClient>();
        game = std::make_unique<Runtime>(std::move(config));
        if (!first_scene.empty()) {
            ASSERT_TRUE(game->open(first_scene));
        }
    }
    void frames(int n) { game->run_frames(n, kFrame); }
    const std::string& scene() { return game->scenes().active().name; }
};

}  // namespace knockabout::test
