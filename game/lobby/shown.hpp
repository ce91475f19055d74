// Showing and hiding the lobby's scene objects, which may be left unset in a scene.
#pragma once
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"

namespace knockabout::lobby {

inline void show(ka::Object* o, bool on = true) {
    if (o) o->set_active(on);
}
inline void show(ka::Button* b, bool on = true) {
    if (b) b->object().set_active(on);
}

}  // namespace knockabout::lobby
