// The --input script reader on any text.
#include <cstdint>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/input/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ka::log::set_quiet(true);
    const auto script = ka::InputScript::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    double last = -1;
    for (const auto& e : script.entries()) {
        if (e.time < last) __builtin_trap();  // entries must come out in time order
        last = e.time;
    }
    return 0;
}
