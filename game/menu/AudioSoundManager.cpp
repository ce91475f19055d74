// The sound-effect singleton.
#include "game/menu/AudioSoundManager.hpp"

#include "engine/core/world.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

// Plays effects through one source that outlives scene changes. The first copy created takes
// Instance, and on_create destroys later ones. The saved volume is set once in on_start, after
// which SetVolumn changes only the source.
void AudioSoundManager::bind(ka::Binding& b) {
    b.field("audioSource", audioSource);
    b.field("BtnClick", BtnClick.path);
    b.field("BtnWIN", BtnWIN.path);
    b.field("BtnlOSE", BtnlOSE.path);
    b.field("BtnFINISH", BtnFINISH.path);
    b.operation("PlaySound", [this](const ka::OpArg& a) { PlaySound({a.as_string()}); });
    b.operation("SetVolumn", [this](const ka::OpArg& a) { SetVolumn(a.as_float()); });
}

void AudioSoundManager::on_create() {
    if (Instance && Instance != this) {
        // A later scene's copy: the first one keeps playing for every scene.
        world().destroy(object());
        return;
    }
    world().keep_across_scenes(object());
    Instance = this;
}

void AudioSoundManager::on_start() { audioSource->set_volume(Profile::of(world()).get(keys::Sound)); }

void AudioSoundManager::on_destroy() {
    // A destroyed duplicate comes through here too, and the test keeps it from clearing the
    // pointer to the first copy.
    if (Instance == this) Instance = nullptr;
}

void AudioSoundManager::PlaySound(const ka::ClipRef& clip) { audioSource->play_one_shot(clip); }

void AudioSoundManager::SetVolumn(float volume) { audioSource->set_volume(volume); }

}  // namespace knockabout
