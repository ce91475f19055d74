// Any bytes as the profile file: the store opens it or sets it aside, and the start-up scene reads
// every value back (dates, counters, names) and opens the menu without a crash.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/store/sqlite_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ka::log::set_quiet(true);
    const auto dir = std::filesystem::temp_directory_path() / ("knockabout-store-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "profile.db";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    knockabout::RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    config.web = std::make_unique<ka::OfflineWebClient>();
    config.store = ka::SqliteStore::open(file);
    {
        knockabout::Runtime game(std::move(config));
        if (game.open("0")) game.run_frames(30, 1.f / 60.f);
        game.quit();
    }
    std::filesystem::remove_all(dir);
    return 0;
}
