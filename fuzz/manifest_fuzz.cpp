// The scene manifest on any bytes: the manager takes it or refuses it, and lookups stay safe.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/builder.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/scene_manager.hpp"

namespace {
// Each input overwrites the one manifest.json in a temporary folder named after the process, and a
// newly built world and scene manager load it. When the load succeeds, entries are looked up by
// number, from -1 to 13, and by name, with the results ignored.
const std::filesystem::path& content_root() {
    static const std::filesystem::path root = [] {
        auto p = std::filesystem::temp_directory_path() / ("knockabout-manifest-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(p / "scenes");
        return p;
    }();
    return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ka::log::set_quiet(true);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before load_manifest reads it.
    std::ofstream(content_root() / "scenes" / "manifest.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ka::World world;
    ka::ComponentRegistry registry;
    ka::Content content(content_root());
    ka::SceneBuilder builder(world, registry, content);
    ka::SceneManager manager(world, builder);
    if (manager.load_manifest()) {
        for (int i = -1; i < 14; ++i) (void)manager.entry(i);
        (void)manager.entry("Floating");
    }
    return 0;
}
