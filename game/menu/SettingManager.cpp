// Volume sliders.
#include "game/menu/SettingManager.hpp"

#include "engine/core/world.hpp"
#include "game/menu/AudioSoundManager.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

// Links the two volume sliders to the sound players and the profile. Moving a slider changes the
// volume at once and saves it, while on_start only copies the saved values into the sliders.
void SettingManager::bind(ka::Binding& b) {
    b.field("Vmusic", Vmusic);
    b.field("Vsound", Vsound);
    b.field("audioMenu", audioMenu);
    b.field("Characters", Characters);
    b.operation("OnVoloumnMusic", [this](const ka::OpArg& a) { OnVoloumnMusic(a.as_float()); });
    b.operation("OnVoloumnSound", [this](const ka::OpArg& a) { OnVoloumnSound(a.as_float()); });
    b.operation("SetOnSetting", [this](const ka::OpArg&) { SetOnSetting(); });
}

void SettingManager::on_start() { CheckVolumn(); }

void SettingManager::CheckVolumn() {
    // Showing the saved values is not a change: nothing is written back.
    Profile p = Profile::of(world());
    Vsound->set_value_without_notify(p.get(keys::Sound));
    Vmusic->set_value_without_notify(p.get(keys::Music));
}

void SettingManager::OnVoloumnMusic(float value) {
    audioMenu->SetVoloum(value);
    Profile::of(world()).set(keys::Music, value);
}

void SettingManager::OnVoloumnSound(float value) {
    // The sound manager may not exist; the value is saved even then.
    if (AudioSoundManager::Instance) AudioSoundManager::Instance->SetVolumn(value);
    Profile::of(world()).set(keys::Sound, value);
}

// Hides the character showcase for the settings panel. Nothing in this class shows it again, so
// that is left to whichever panel opens next.
void SettingManager::SetOnSetting() {
    if (Characters) Characters->set_active(false);
}

}  // namespace knockabout
