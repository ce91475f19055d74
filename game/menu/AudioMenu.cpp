// Menu music volume.
#include "game/menu/AudioMenu.hpp"

#include "engine/core/world.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

// Gives the music source its saved volume on start, and a new one whenever SetVoloum is called.
void AudioMenu::on_start() { SetVoloum(Profile::of(world()).get(keys::Music)); }

void AudioMenu::SetVoloum(float volume) { audio->set_volume(volume); }

}  // namespace knockabout
