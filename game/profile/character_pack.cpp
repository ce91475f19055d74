// Reading the character pack.
#include "game/profile/character_pack.hpp"

#include "engine/core/log.hpp"

namespace knockabout {

// Loads the character indices listed under pack_0, keeping their order and any duplicates. A
// missing or malformed list logs an error and gives an empty pack.
std::vector<int> character_pack(ka::Content& content) {
    const auto* doc = content.document("data/character_pack.json");
    std::vector<int> pack;
    if (!doc || !doc->contains("pack_0") || !(*doc)["pack_0"].is_array()) {
        ka::log::error("character pack: data/character_pack.json has no \"pack_0\" list");
        return pack;
    }
    for (const auto& v : (*doc)["pack_0"]) {
        // One bad entry doesn't spoil the rest: [3, -1, 2.5, 4] gives 3 and 4.
        if (v.is_number_integer() && v.get<int>() >= 0) pack.push_back(v.get<int>());
        else ka::log::error("character pack: ignoring " + v.dump() + ", not a character index");
    }
    return pack;
}

}  // namespace knockabout
