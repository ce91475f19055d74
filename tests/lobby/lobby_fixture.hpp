// The lobby scene opened on a prepared profile, as a race hands over to it, with helpers to write a
// roster and to find the lobby's objects.
#pragma once
#include <string>
#include <vector>

#include "engine/render/character_model.hpp"
#include "engine/ui/ui_test_driver.hpp"
#include "game/lobby/FloadingManager.hpp"
#include "support/game_fixture.hpp"

namespace knockabout::test {

class Lobby : public GameFixture {
protected:
    FloadingManager* lobby = nullptr;

    // Writes a roster of n slots as a race leaves it: slot j has character (j * 7) % 40, name "Racer<j>",
    // flag "fr" or "de", and qualified when listed.
    void write_roster(int n, const std::vector<int>& qualified, int player_slot) {
        for (int j = 0; j < n; ++j) {
            profile.set(keys::IndexHuman(j), character_of(j));
            profile.set(keys::IndexHumanName(j), "Racer" + std::to_string(j));
            profile.set(keys::IndexHumanflag(j), j % 2 ? "de" : "fr");
            profile.set(keys::IndexHumanFinish(j), 0);
        }
        for (int j : qualified) profile.set(keys::IndexHumanFinish(j), 1);
        profile.set(keys::IndexPlayer, player_slot);
        bool player_in = false;
        for (int j : qualified) player_in |= j == player_slot;
        profile.set(keys::Win, player_in ? 1 : 0);
    }
    static int character_of(int slot) { return (slot * 7) % 40; }

    void open_battle(int round, int map = 4) {
        profile.set(keys::ISGAMESTART, 1);
        profile.set(keys::GamePlay, 1);
        profile.set(keys::Round, round);
        profile.set(keys::Map, map);
        open_lobby();
    }
    void open_select(int win, int places, int map_change) {
        profile.set(keys::ISGAMESTART, 1);
        profile.set(keys::GamePlay, 0);
        profile.set(keys::Win, win);
        profile.set(keys::IndexFinishSelectMode, places);
        profile.set(keys::MapChange, map_change);
        open_lobby();
    }
    void open_lobby() {
        launch(kNoon, ka::DependencyStatus::Available, "Floating");
        lobby = game->world().find_component<FloadingManager>();
        ASSERT_NE(lobby, nullptr);
    }

    ka::Object* find(const std::string& path) { return game->world().find(path); }
    bool shown(const std::string& path) {
        ka::Object* o = find(path);
        return o && o->active_in_hierarchy();
    }
    bool tap(const std::string& path) { return ka::ui_test::tap(game->world(), path); }
    std::string text(ka::Text* t) { return t ? t->text : "<none>"; }
    // Runs until the condition holds or the seconds are up; true when it held.
    template <class F>
    bool run_until(F&& condition, double seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60) + 1; ++f) {
            if (condition()) return true;
            frames(1);
        }
        return condition();
    }
    double now() { return game->world().time().time; }

    // The character index a lobby figure was built from.
    static int character_index(ka::Object* figure) {
        if (!figure) return -1;
        auto* model = figure->get_in_children<ka::CharacterModel>(true);
        return model ? model->index() : -1;
    }
    // The figures standing on an object (podium places and the stage carry theirs as children).
    static std::vector<ka::Object*> figures_on(ka::Object* spot) {
        std::vector<ka::Object*> out;
        if (!spot) return out;
        for (const auto& c : spot->children())
            if (!c->destroy_pending() && c->get_in_children<ka::CharacterModel>(true)) out.push_back(c.get());
        return out;
    }
};

}  // namespace knockabout::test
