// Uncovering the unlocked maps.
#include "game/menu/MapSelectManager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

// Hides the first covers in the list, as many as the profile counts unlocked; it never puts a
// cover back.
void MapSelectManager::on_enable() {
    if (Effect) Effect->set_active(false);
    const int unlocked = Profile::of(world()).get(keys::ListMapSelect);
    const int covers = static_cast<int>(ListMapSelect.size());
    if (unlocked < 0 || unlocked > covers)
        ka::log::error("map selection: " + std::to_string(unlocked) + " unlocked maps saved but " +
                       std::to_string(covers) + " covers; uncovering what there is");
    // Keeps the loop inside the list: with ten covers, a saved 14 uncovers all ten and a saved -1
    // uncovers none.
    const int uncover = std::clamp(unlocked, 0, covers);
    for (int i = 0; i < uncover; ++i)
        if (ListMapSelect[static_cast<std::size_t>(i)]) ListMapSelect[static_cast<std::size_t>(i)]->set_active(false);
}

}  // namespace knockabout
