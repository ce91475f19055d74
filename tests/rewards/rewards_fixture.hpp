// The menu with its reward popups, driven by taps: paths to the popups' buttons and a count of the
// gem payments the popups' coin bursts showed.
#pragma once
#include <string>

#include "engine/core/log.hpp"
#include "menu/menu_fixture.hpp"

namespace knockabout::test {

inline const std::string kDaily = "Canvas/Dailyreward";
inline const std::string kDailyCard = kDaily + "/Card";
inline std::string day_tile(int day) { return kDailyCard + "/Day" + std::to_string(day); }

inline ka::LocalDateTime day_of_december(int day) { return {2026, 12, day, 12, 0, 0}; }

class RewardsFixture : public MenuFixture {
protected:
    int gems() { return profile.get(keys::Gem); }
    // Copies of the coin launched under a burst's parent (the template itself not counted).
    int coins_under(const std::string& parent) { return static_cast<int>(find(parent)->child_count()) - 1; }
    std::string shown_text(const std::string& path) { return find(path)->get<ka::Text>()->text; }
    ka::LogCapture log;
};

}  // namespace knockabout::test
