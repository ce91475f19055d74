// The accessibility settings the player chooses in the settings panel: the on-screen joystick's size
// and side, reduced camera motion, colour-safe cues and larger text. Kept in the profile; a value the
// game does not know there (a foreign or damaged profile) reads as the default, with a log line.
#pragma once
#include "engine/core/system.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

enum class JoystickSize { Small = 0, Medium = 1, Large = 2 };
enum class JoystickSide { Left = 0, Right = 1 };

struct Accessibility {
    JoystickSize joystick_size = JoystickSize::Medium;
    JoystickSide joystick_side = JoystickSide::Left;  // the jump button takes the other side
    bool reduced_motion = false;
    bool colour_safe_cues = false;
    bool larger_text = false;

    static Accessibility read(Profile profile);
    // The joystick's size over the size the race canvas gives it.
    float joystick_scale() const;
    // How much larger the interface's texts are drawn.
    float text_scale() const;
    friend bool operator==(const Accessibility&, const Accessibility&) = default;
};

// The settings in force, held by the world so that scripts asking every frame or every tile do not read
// the store (and a foreign value is logged once per scene, not once per question). They are read from
// the profile whenever a scene has loaded and whenever the panel changes one.
class AccessibilitySystem final : public ka::System {
public:
    const Accessibility& settings() const { return settings_; }
    // Reads the profile again and applies what is shown now: the text scale, every race canvas's controls,
    // every colour-safe cue on screen.
    void reload(ka::World& world);

private:
    Accessibility settings_;
};

// The settings in force; the defaults in a world without the system (a test of one script).
const Accessibility& accessibility(const ka::World& world);
// What the panel calls after it saved a change: AccessibilitySystem::reload, when the system is there.
void apply_accessibility(ka::World& world);
// Adds the system to the world, reads the settings and reads them again after every scene load.
void install_accessibility(ka::World& world, ka::SceneManager& scenes);

}  // namespace knockabout
