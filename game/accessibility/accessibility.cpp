// Reading the accessibility settings and applying them to what is on screen.
#include "game/accessibility/accessibility.hpp"

#include <limits>

#include "engine/core/log.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/accessibility/ColourSafeCue.hpp"
#include "game/accessibility/RaceControlsLayout.hpp"

namespace knockabout {

namespace {
// Turns stored profile numbers into an Accessibility value, which AccessibilitySystem caches for
// the world. reload is the single path for changes: it rereads the profile, sets the text scale
// and reapplies the controls and cues that are enabled. It runs at installation, after each scene
// load and through apply_accessibility. Components enabled in between fetch the cached settings
// themselves.
constexpr float kJoystickScales[] = {0.8f, 1.f, 1.3f};
constexpr float kLargerText = 1.25f;

// One of `count` choices 0..count-1; anything else is the key's default.
int read_choice(Profile& profile, const IntKey& key, int count) {
    // The smallest int stands for "no number read"; has then tells a key that is missing, which is
    // normal and silent, from one holding something else, which is logged.
    constexpr int kAbsent = std::numeric_limits<int>::min();
    ka::KeyValueStore& store = profile.store();
    const int value = store.get_int(key.name, kAbsent);
    if (value == kAbsent) {
        if (store.has(key.name))
            ka::log::error("profile: " + key.name + " is not stored as a whole number; using " +
                           std::to_string(key.fallback) + " (" + key.meaning + ")");
        return key.fallback;
    }
    // This range check is what makes the callers' enum casts valid and keeps the index into
    // kJoystickScales within its three entries.
    if (value < 0 || value >= count) {
        ka::log::error("profile: " + key.name + " holds " + std::to_string(value) + ", which is none of its " +
                       std::to_string(count) + " choices; using " + std::to_string(key.fallback) + " (" + key.meaning +
                       ")");
        return key.fallback;
    }
    return value;
}
}  // namespace

Accessibility Accessibility::read(Profile profile) {
    Accessibility a;
    // The count must match the enum's enumerators, and here the entries of kJoystickScales too.
    a.joystick_size = static_cast<JoystickSize>(read_choice(profile, keys::JoystickSize, 3));
    a.joystick_side = static_cast<JoystickSide>(read_choice(profile, keys::JoystickSide, 2));
    a.reduced_motion = read_choice(profile, keys::ReducedMotion, 2) == 1;
    a.colour_safe_cues = read_choice(profile, keys::ColourSafeCues, 2) == 1;
    a.larger_text = read_choice(profile, keys::LargerText, 2) == 1;
    return a;
}

float Accessibility::joystick_scale() const { return kJoystickScales[static_cast<int>(joystick_size)]; }

float Accessibility::text_scale() const { return larger_text ? kLargerText : 1.f; }

void AccessibilitySystem::reload(ka::World& world) {
    // Without a store the settings already held stay in force and are still applied below.
    if (auto* store = world.service<ka::KeyValueStore>()) settings_ = Accessibility::read(Profile(*store));
    if (auto* ui = world.system<ka::UiSystem>()) ui->set_text_scale(settings_.text_scale());
    for (RaceControlsLayout* controls : world.find_components<RaceControlsLayout>())
        if (controls->active_and_enabled()) controls->Apply(settings_);
    for (ColourSafeCue* cue : world.find_components<ColourSafeCue>())
        if (cue->active_and_enabled()) cue->Apply(settings_);
}

const Accessibility& accessibility(const ka::World& world) {
    static const Accessibility kDefaults;
    const auto* system = world.system<AccessibilitySystem>();
    return system ? system->settings() : kDefaults;
}

void apply_accessibility(ka::World& world) {
    if (auto* system = world.system<AccessibilitySystem>()) system->reload(world);
}

void install_accessibility(ka::World& world, ka::SceneManager& scenes) {
    auto& system = world.add_system(std::make_unique<AccessibilitySystem>());
    system.reload(world);
    ka::World* w = &world;
    // The callback keeps a pointer to the world and a reference to the system, so both must
    // outlive the scene manager's use of it.
    scenes.on_loaded([w, &system](const ka::SceneEntry&, const ka::LoadReport&) { system.reload(*w); });
}

}  // namespace knockabout
