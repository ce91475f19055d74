// Colour-safe cues follow the setting.
#include "game/accessibility/ColourSafeCue.hpp"

#include "game/accessibility/accessibility.hpp"

namespace knockabout {

void ColourSafeCue::on_enable() { Apply(accessibility(world())); }

void ColourSafeCue::Apply(const Accessibility& settings) { Cue->set_active(settings.colour_safe_cues); }

}  // namespace knockabout
