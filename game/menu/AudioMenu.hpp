// The menu's music source, played at the saved music volume.
#pragma once
#include "engine/audio/audio.hpp"
#include "engine/core/component.hpp"

namespace knockabout {

class AudioMenu : public ka::Component {
public:
    std::string type_name() const override { return "AudioMenu"; }
    void bind(ka::Binding& b) override {
        b.field("audio", audio);
        b.operation("SetVoloum", [this](const ka::OpArg& a) { SetVoloum(a.as_float()); });
    }
    void on_start() override;

    void SetVoloum(float volume);

    ka::AudioSource* audio = nullptr;
};

}  // namespace knockabout
