// Carriers and the champion box.
#include "game/obstacles/carriers.hpp"

#include "game/obstacles/runners.hpp"

namespace knockabout {

// Carries objects by making them children of the piece, so they move with it.
void ParentManager::on_contact_begin(const ka::Contact& contact) {
    if (contact.other && is_runner(*contact.other)) contact.other->set_parent(&object());
}

// Attaching again during contact recovers a runner whose parent was cleared meanwhile, for
// instance on leaving another carrier.
void ParentManager::on_contact_stay(const ka::Contact& contact) { on_contact_begin(contact); }

void ParentManager::on_contact_end(const ka::Contact& contact) {
    if (contact.other && is_runner(*contact.other)) contact.other->set_parent(nullptr);
}

// Takes any object, not just runners, and has no matching release.
void ChampionBox::on_contact_begin(const ka::Contact& contact) {
    if (contact.other) contact.other->set_parent(&object());
}

}  // namespace knockabout
