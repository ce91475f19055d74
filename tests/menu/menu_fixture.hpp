// A launch that runs on into the main menu, with paths to the menu's objects and finger taps on them.
#pragma once
#include <string>

#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_test_driver.hpp"
#include "game/menu/Canvasmanager.hpp"
#include "support/game_fixture.hpp"

namespace knockabout::test {

inline const std::string kCharacters = "Canvas/Panel_Home/Showcase/Characters";
inline std::string tab(const std::string& key) { return "Canvas/TabBar/Slot" + key + "/" + key; }
inline std::string map_button(int index) { return "Canvas/SelectMap/Card/Maps/Map" + std::to_string(index); }

class MenuFixture : public GameFixture {
protected:
    // Launches and steps until the menu has run its first frame.
    void to_menu(ka::LocalDateTime at = kNoon) {
        launch(at);
        for (int i = 0; i < 10 && scene() != "Menu"; ++i) frames(1);
        ASSERT_EQ(scene(), "Menu");
        frames(2);
    }
    ka::Object* find(const std::string& path) { return game->world().find(path); }
    bool shown(const std::string& path) {
        ka::Object* o = find(path);
        return o && o->active_in_hierarchy();
    }
    bool tap(const std::string& path) { return ka::ui_test::tap(game->world(), path); }
    Canvasmanager& menu() { return *Canvasmanager::Instance; }
    // Button clicks heard since the journal was last cleared.
    int clicks() {
        int n = 0;
        for (const auto& p : game->audio().journal()) n += p.clip == "sounds/click.wav";
        return n;
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
};

}  // namespace knockabout::test
