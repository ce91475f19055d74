// The settings panel: music and sound-effect volume sliders, saved at every change.
#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/slider.hpp"
#include "game/menu/AudioMenu.hpp"

namespace knockabout {

class SettingManager : public ka::Component {
public:
    std::string type_name() const override { return "SettingManager"; }
    void bind(ka::Binding& b) override;
    void on_start() override;

    void OnVoloumnMusic(float value);
    void OnVoloumnSound(float value);
    void SetOnSetting();

    ka::Slider* Vmusic = nullptr;
    ka::Slider* Vsound = nullptr;
    AudioMenu* audioMenu = nullptr;
    ka::Object* Characters = nullptr;

private:
    void CheckVolumn();
};

}  // namespace knockabout
