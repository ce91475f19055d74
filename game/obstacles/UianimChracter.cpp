// Display characters.
#include "game/obstacles/UianimChracter.hpp"

#include "engine/physics/collider.hpp"
#include "engine/render/animator.hpp"

namespace knockabout {

// Looks up the Animator once at creation, then sets its trigger by the tag of each volume entered;
// without an Animator, volumes do nothing.
void UianimChracter::on_create() { Anim = object().get<ka::Animator>(); }

void UianimChracter::on_trigger_enter(ka::Collider& other) {
    if (!Anim) return;
    if (other.object().compare_tag("RunUI")) Anim->set_trigger("Run");
    else if (other.object().compare_tag("IdleUI")) Anim->set_trigger("Idle");
}

}  // namespace knockabout
