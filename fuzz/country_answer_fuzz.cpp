// The country lookup's answer, as any server might send it.
#include <cstdint>
#include <string>

#include "game/services/PlayerInfoAds.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)knockabout::PlayerInfoAds::CreateFromJSON(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
