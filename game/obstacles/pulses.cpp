// Bumpers and trampolines.
#include "game/obstacles/Bumpermanager.hpp"
#include "game/obstacles/ScalePulse.hpp"
#include "game/obstacles/Trampoline.hpp"
#include "game/obstacles/runners.hpp"

namespace knockabout {

// Filters contacts down to runners and hands the pulse to scale_pulse; a bumper's sizes come from
// its bound fields, a trampoline's are fixed.
void Bumpermanager::on_contact_begin(const ka::Contact& contact) {
    if (contact.other && is_runner(*contact.other)) scale_pulse(object(), endScale, startScale);
}

void Trampoline::on_contact_begin(const ka::Contact& contact) {
    if (contact.other && is_runner(*contact.other)) scale_pulse(object(), 1.2f, 1.f);
}

}  // namespace knockabout
