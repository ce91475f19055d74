// Gathered badges.
#include "game/menu/ClaimBadge.hpp"

#include <algorithm>

namespace knockabout {

// Tests each source's own active flag, so one under a hidden panel still counts, and touches the
// badge only when the result changes.
void ClaimBadge::on_frame() {
    if (!badge) return;
    const bool any = std::any_of(sources.begin(), sources.end(), [](const ka::Object* o) { return o && o->active_self(); });
    if (badge->active_self() != any) badge->set_active(any);
}

}  // namespace knockabout
