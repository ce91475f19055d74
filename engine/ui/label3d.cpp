// Labels register with the UI system while enabled, so it finds them without walking the world.
#include "engine/ui/label3d.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/ui_system.hpp"

namespace ka {

void Label3D::on_enable() {
    if (auto* ui = world().system<UiSystem>()) {
        ui->add_label(*this);
        registered_ = true;
    }
}

void Label3D::on_disable() {
    if (!registered_) return;
    if (auto* ui = world().system<UiSystem>()) ui->remove_label(*this);
    registered_ = false;
}

}  // namespace ka
