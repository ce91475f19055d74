// The lobby's "watch replay" button: takes taps only while the app can play the last race, and then
// says why not in its caption; a tap asks the app to play it.
#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace knockabout {

class WatchReplayButton : public ka::Component {
public:
    std::string type_name() const override { return "WatchReplayButton"; }
    void bind(ka::Binding& b) override;
    void on_enable() override;

    void Watch();

    ka::Button* button = nullptr;
    ka::Text* caption = nullptr;  // why the button is off, empty while it is on
};

}  // namespace knockabout
