// Any scene document, built with every component the game has and run for a few frames: a bad
// document is a load error, never a crash or a hang.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"

namespace {
knockabout::Runtime& game() {
    static std::unique_ptr<knockabout::Runtime> runtime = [] {
        knockabout::RuntimeConfig config;
        config.content_dir = KNOCKABOUT_CONTENT_DIR;
        config.web = std::make_unique<ka::OfflineWebClient>();
        return std::make_unique<knockabout::Runtime>(std::move(config));
    }();
    return *runtime;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ka::log::set_quiet(true);
    const auto doc = nlohmann::json::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size,
                                           nullptr, false, true);
    if (doc.is_discarded()) return 0;
    auto& g = game();
    (void)g.builder().build_scene(doc, "scenes/fuzz.json");
    for (int i = 0; i < 3; ++i) g.step(1.f / 60.f);
    // The scene's scripts may have destroyed or made objects of their own: clear the whole world.
    for (const auto& root : g.world().roots()) g.world().destroy(*root);
    g.step(1.f / 60.f);
    return 0;
}
