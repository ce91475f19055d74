// The texts of the menu's two countdown clocks.
#pragma once
#include <string>

namespace knockabout::menu_clocks {

// Online gift: "MM:SS" (minutes go past 99 if they must); a time below zero shows as 00:00.
std::string gift_clock(float seconds);
// Free spin: "HH:MM:SS".
std::string spin_clock(float seconds);

}  // namespace knockabout::menu_clocks
