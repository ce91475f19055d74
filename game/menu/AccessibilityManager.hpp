// The accessibility panel of the settings tab: joystick size (small, medium, large) and side (left,
// right), and reduced camera motion, colour-safe cues and larger text (off, on). A tap on an option saves
// it and applies it at once; every row marks its chosen option with a tick.
#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "game/profile/profile_keys.hpp"

namespace knockabout {

class AccessibilityManager : public ka::Component {
public:
    std::string type_name() const override { return "AccessibilityManager"; }
    void bind(ka::Binding& b) override;
    void on_enable() override;

    void SetJoystickSize(int choice);
    void SetJoystickSide(int choice);
    void SetReducedMotion(int choice);
    void SetColourSafeCues(int choice);
    void SetLargerText(int choice);

    // Each row's marks, one per option in the order of its choices (the option's "chosen" look).
    std::vector<ka::Object*> JoystickSizeMarks;
    std::vector<ka::Object*> JoystickSideMarks;
    std::vector<ka::Object*> ReducedMotionMarks;
    std::vector<ka::Object*> ColourSafeCuesMarks;
    std::vector<ka::Object*> LargerTextMarks;

private:
    void Choose(const IntKey& key, const std::vector<ka::Object*>& marks, int choice);
    void ShowChoices();
};

}  // namespace knockabout
