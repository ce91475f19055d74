// The --replay file reader on any bytes: a file it accepts writes back to a file that reads the same.
#include <cstdint>
#include <string>

#include "engine/core/log.hpp"
#include "game/replay/ReplayFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ka::log::set_quiet(true);
    const auto read = knockabout::read_replay(std::string(reinterpret_cast<const char*>(data), size));
    if (const auto* replay = std::get_if<knockabout::ReplayFile>(&read)) {
        const std::string text = knockabout::write_replay(*replay);
        const auto again = knockabout::read_replay(text);
        if (!std::holds_alternative<knockabout::ReplayFile>(again)) __builtin_trap();
        if (knockabout::write_replay(std::get<knockabout::ReplayFile>(again)) != text) __builtin_trap();
    }
    return 0;
}
