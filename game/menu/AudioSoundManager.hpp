// The sound-effect singleton: one effects source for every scene, surviving scene changes.
#pragma once
#include "engine/audio/audio.hpp"
#include "engine/core/component.hpp"

namespace knockabout {

class AudioSoundManager : public ka::Component {
public:
    static inline AudioSoundManager* Instance = nullptr;

    std::string type_name() const override { return "AudioSoundManager"; }
    void bind(ka::Binding& b) override;
    void on_create() override;
    void on_start() override;
    void on_destroy() override;

    void PlaySound(const ka::ClipRef& clip);
    void SetVolumn(float volume);

    ka::AudioSource* audioSource = nullptr;
    ka::ClipRef BtnClick;
    ka::ClipRef BtnWIN;
    ka::ClipRef BtnlOSE;
    ka::ClipRef BtnFINISH;
};

// The button click, when the sound-effect player is there.
inline void play_click() {
    if (AudioSoundManager* s = AudioSoundManager::Instance) s->PlaySound(s->BtnClick);
}

}  // namespace knockabout
