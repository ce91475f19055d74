// Drives the interface the way a finger would, for tests of the game: every helper finds the element by
// object path and goes through the hit test at its place on the screen, so a covered, inactive or
// non-interactable control does not respond.
#pragma once
#include <string_view>

#include "engine/core/world.hpp"

namespace ka::ui_test {

// Taps the element's centre; true when its button (or the button it belongs to) clicked through to
// its operation.
bool tap(World& world, std::string_view path);
// Drags a slider from where its value is to the given value; true when the slider now holds it.
bool drag_slider(World& world, std::string_view path, float value);
// Taps a text input, types the text and presses return; true when the input took the text.
bool type_text(World& world, std::string_view path, std::string_view text);

}  // namespace ka::ui_test
