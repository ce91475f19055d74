// The race's "3", "2", "1", "GO": counts the start gate's three seconds down from the moment the race
// camera opens the race, shows "GO" from the frame the gate lets the racers go, and plays its clip
// (three ticks and the go) as the count begins. Each number pops in large and settles.
#pragma once
#include "engine/audio/audio.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace knockabout {

class StartCountdown : public ka::Component {
public:
    static constexpr float kGoSeconds = 1;  // how long "GO" stays up

    std::string type_name() const override { return "StartCountdown"; }
    void bind(ka::Binding& b) override;
    void on_start() override;
    void on_frame() override;

    // The shown number; its object is shown only while counting. The shadow is drawn under it.
    ka::Text* Label = nullptr;
    ka::Text* Shadow = nullptr;
    ka::ClipRef Sound;

    // What is up now ("" while nothing is), for the narration and tests.
    const std::string& shown() const { return shown_; }

private:
    void show(const std::string& text);
    bool sound_played_ = false;
    bool gone_ = false;
    double go_since_ = -1;
    std::string shown_;
    float popped_at_ = 0;
};

}  // namespace knockabout
