// NavCut: its fields, and joining and leaving the navigation world's cuts as it is enabled and disabled.
#include "engine/nav/nav_cut.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/nav/navigation_world.hpp"

namespace ka {

void NavCut::bind(Binding& b) {
    b.field("size", size);
    b.field("center", center);
}

void NavCut::on_enable() {
    if (auto* nav = world().service<NavigationWorld>()) nav->add_cut(*this);
    else log::error(object().path() + ": NavCut needs the navigation world, which is not installed");
}

void NavCut::on_disable() {
    if (auto* nav = world().service<NavigationWorld>()) nav->remove_cut(*this);
}

void NavCut::on_destroy() { on_disable(); }

}  // namespace ka
