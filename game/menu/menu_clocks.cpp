// Clock texts from seconds left.
#include "game/menu/menu_clocks.hpp"

#include <cmath>
#include <cstdio>

namespace knockabout::menu_clocks {

namespace {
// A countdown's last step may leave it a little below zero; the clock then reads zero, not "-01".
double shown(float seconds) { return seconds > 0 ? static_cast<double>(seconds) : 0.0; }
}  // namespace

std::string gift_clock(float seconds) {
    const double t = shown(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(std::floor(t / 60)),
                  static_cast<int>(std::floor(std::fmod(t, 60.0))));
    return buf;
}

std::string spin_clock(float seconds) {
    const double t = shown(seconds);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(std::floor(t / 3600)),
                  static_cast<int>(std::floor(t / 60)) % 60, static_cast<int>(std::floor(std::fmod(t, 60.0))));
    return buf;
}

}  // namespace knockabout::menu_clocks
