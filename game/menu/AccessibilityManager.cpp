// Accessibility choices: saved, applied, marked.
#include "game/menu/AccessibilityManager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/accessibility/accessibility.hpp"

namespace knockabout {

namespace {
// Turns a tap on an option into a saved and applied setting, then redraws the marks of all five
// rows. The public setters differ only in the key and the row of marks they hand to Choose.
// ShowChoices also runs whenever the panel is enabled, so the marks follow the settings in force
// at that time.
void mark(const std::vector<ka::Object*>& marks, int chosen) {
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) marks[i]->set_active(static_cast<int>(i) == chosen);
}
}  // namespace

void AccessibilityManager::bind(ka::Binding& b) {
    b.field("JoystickSizeMarks", JoystickSizeMarks);
    b.field("JoystickSideMarks", JoystickSideMarks);
    b.field("ReducedMotionMarks", ReducedMotionMarks);
    b.field("ColourSafeCuesMarks", ColourSafeCuesMarks);
    b.field("LargerTextMarks", LargerTextMarks);
    b.operation("SetJoystickSize", [this](const ka::OpArg& a) { SetJoystickSize(a.as_int()); });
    b.operation("SetJoystickSide", [this](const ka::OpArg& a) { SetJoystickSide(a.as_int()); });
    b.operation("SetReducedMotion", [this](const ka::OpArg& a) { SetReducedMotion(a.as_int()); });
    b.operation("SetColourSafeCues", [this](const ka::OpArg& a) { SetColourSafeCues(a.as_int()); });
    b.operation("SetLargerText", [this](const ka::OpArg& a) { SetLargerText(a.as_int()); });
}

void AccessibilityManager::on_enable() { ShowChoices(); }

void AccessibilityManager::SetJoystickSize(int choice) { Choose(keys::JoystickSize, JoystickSizeMarks, choice); }
void AccessibilityManager::SetJoystickSide(int choice) { Choose(keys::JoystickSide, JoystickSideMarks, choice); }
void AccessibilityManager::SetReducedMotion(int choice) { Choose(keys::ReducedMotion, ReducedMotionMarks, choice); }
void AccessibilityManager::SetColourSafeCues(int choice) { Choose(keys::ColourSafeCues, ColourSafeCuesMarks, choice); }
void AccessibilityManager::SetLargerText(int choice) { Choose(keys::LargerText, LargerTextMarks, choice); }

void AccessibilityManager::Choose(const IntKey& key, const std::vector<ka::Object*>& marks, int choice) {
    // The number of marks serves as the number of options: a row with 3 marks takes 0 to 2, and a
    // row with none refuses every choice.
    if (choice < 0 || choice >= static_cast<int>(marks.size())) {
        ka::log::error(object().path() + ": " + key.name + " has no option " + std::to_string(choice));
        return;
    }
    // The order matters: ShowChoices reads the applied settings and not the profile, so it has to
    // come after apply_accessibility.
    Profile::of(world()).set(key, choice);
    apply_accessibility(world());
    ShowChoices();
}

void AccessibilityManager::ShowChoices() {
    const Accessibility& a = accessibility(world());
    // The enum's value is used as the index of the mark, so both must keep the same order.
    mark(JoystickSizeMarks, static_cast<int>(a.joystick_size));
    mark(JoystickSideMarks, static_cast<int>(a.joystick_side));
    // Switches use mark 0 for off and mark 1 for on.
    mark(ReducedMotionMarks, a.reduced_motion ? 1 : 0);
    mark(ColourSafeCuesMarks, a.colour_safe_cues ? 1 : 0);
    mark(LargerTextMarks, a.larger_text ? 1 : 0);
}

}  // namespace knockabout
