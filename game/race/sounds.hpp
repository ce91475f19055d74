// Playing one of the four interface sounds through the sound-effect singleton, when it is there.
#pragma once
#include "game/menu/AudioSoundManager.hpp"

namespace knockabout::sounds {

enum class Clip { Click, Win, Lose, Finish };

inline void play(Clip clip) {
    AudioSoundManager* s = AudioSoundManager::Instance;
    if (!s) return;
    switch (clip) {
        case Clip::Click: s->PlaySound(s->BtnClick); break;
        case Clip::Win: s->PlaySound(s->BtnWIN); break;
        case Clip::Lose: s->PlaySound(s->BtnlOSE); break;
        case Clip::Finish: s->PlaySound(s->BtnFINISH); break;
    }
}

}  // namespace knockabout::sounds
