// Renders one picture per accessibility option, each with that option on, for docs/accessibility.md:
// the popup as it opens, larger text, the large and the right-hand joystick, reduced camera motion at the
// start of a race, and the colour-safe cues on a result card, on the hexagon tiles and in the lobby.
// The popup is opened by taps, as a finger opens it; the other pictures set the profile keys the popup
// writes and open the scene.
//
//   accessibility_shots [--content DIR] [--out DIR] [--width W] [--height H]   (default out: docs/accessibility)
//
// Needs GL: a display, or SDL_VIDEODRIVER=offscreen (chosen when nothing else is asked for).

#include <CLI/CLI.hpp>

#include <filesystem>
#include <functional>

#include "app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/web_request.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/store/memory_store.hpp"
#include "engine/ui/ui_test_driver.hpp"
#include "game/obstacles/HaxagonManager.hpp"
#include "game/profile/profile.hpp"
#include "game/race/Gamemanager.hpp"
#include "tools/support/picture_window.hpp"

using namespace knockabout;

namespace {

constexpr float kFrame = 1.f / 60.f;
const ka::LocalDateTime kNoon{2026, 12, 23, 12, 0, 0};

struct Shot {
    std::string name;
    std::vector<std::pair<const IntKey*, int>> settings;
    // Opens the scene and brings it to the moment of the picture; false when it cannot.
    std::function<bool(Runtime&)> stage;
};

void seconds(Runtime& game, double s) { game.run_seconds(s, kFrame); }

bool tap(Runtime& game, const std::string& path) {
    const bool ok = ka::ui_test::tap(game.world(), path);
    if (!ok) ka::log::error("could not tap " + path);
    seconds(game, 0.6);
    return ok;
}

bool open_popup(Runtime& game) {
    if (!game.open("0")) return false;
    for (int i = 0; i < 10 && game.scenes().active().name != "Menu"; ++i) seconds(game, kFrame);
    seconds(game, 0.5);
    return tap(game, "Canvas/TabBar/SlotSetting/Setting") && tap(game, "Canvas/Panel_Setting/Card/AccessibilityButton");
}

bool open_race(Runtime& game, int map, double for_seconds) {
    Profile(game.store()).set(keys::MapChange, map);
    if (!game.open(std::to_string(map))) return false;
    seconds(game, for_seconds);
    return true;
}

// The first finishers' lobby of a battle's round 1: sixteen racers, every second one qualified.
bool open_lobby(Runtime& game, double for_seconds) {
    Profile p(game.store());
    p.set(keys::GamePlay, 1);
    p.set(keys::Round, 1);
    p.set(keys::Map, 4);
    for (int j = 0; j < 16; ++j) {
        p.set(keys::IndexHuman(j), (j * 7) % 40);
        p.set(keys::IndexHumanName(j), "Racer" + std::to_string(j));
        p.set(keys::IndexHumanflag(j), j % 2 ? "de" : "fr");
        p.set(keys::IndexHumanFinish(j), j % 2 == 0 ? 1 : 0);
    }
    p.set(keys::IndexPlayer, 0);
    p.set(keys::Win, 1);
    if (!game.open("Floating")) return false;
    seconds(game, for_seconds);
    return true;
}

std::vector<Shot> shots() {
    using namespace keys;
    return {
        {"panel", {}, open_popup},
        {"larger_text", {{&LargerText, 1}}, open_popup},
        {"joystick_large", {{&JoystickSize, 2}}, [](Runtime& g) { return open_race(g, 2, 5); }},
        {"joystick_right", {{&JoystickSide, 1}}, [](Runtime& g) { return open_race(g, 2, 5); }},
        // Half a second in: without the setting the camera is still high up in its fly-in.
        {"reduced_motion", {{&ReducedMotion, 1}}, [](Runtime& g) { return open_race(g, 2, 0.5); }},
        {"colour_safe_result", {{&ColourSafeCues, 1}},
         [](Runtime& g) {
             if (!open_race(g, 2, 5)) return false;
             // The card the referee shows when the player's place is safe.
             if (ka::Object* card = g.world().find("RaceCanvas/popupQualified")) card->set_active(true);
             seconds(g, 0.2);
             return true;
         }},
        {"colour_safe_tiles", {{&ColourSafeCues, 1}},
         [](Runtime& g) {
             if (!open_race(g, 11, 6.2)) return false;
             // The tiles around the player, before the race runs, set off together and caught in their second beat.
             ka::Object* player = g.world().find_with_tag("Player");
             for (HaxagonManager* tile : g.world().find_components<HaxagonManager>())
                 if (player && tile->object().active_in_hierarchy() &&
                     glm::distance(tile->transform().position(), player->transform.position()) < 4.f)
                     tile->SetEvent();
             seconds(g, 0.45);
             return true;
         }},
        // Racers dropping one by one, each with a cross; then the qualifiers celebrate with a tick.
        {"colour_safe_lobby_drops", {{&ColourSafeCues, 1}}, [](Runtime& g) { return open_lobby(g, 5.5); }},
        {"colour_safe_lobby", {{&ColourSafeCues, 1}}, [](Runtime& g) { return open_lobby(g, 12); }},
    };
}

bool render(ka::Window& window, const std::string& content, const Shot& shot, const std::filesystem::path& out) {
    RuntimeConfig config;
    config.content_dir = content;
    config.seed = 3;
    config.window = &window;
    config.store = std::make_unique<ka::MemoryStore>();
    config.clock = std::make_unique<ka::SetClock>(kNoon);
    config.adverts = std::make_unique<ka::ScriptedAdverts>();
    config.web = std::make_unique<ka::OfflineWebClient>();
    Runtime game(std::move(config));
    Profile p(game.store());
    p.set(keys::ISGAMESTART, 1);
    p.set(keys::ADAY, "12/23/2026");  // the daily reward was seen today: no popup over the menu
    for (const auto& [key, value] : shot.settings) p.set(*key, value);
    game.adverts().initialise();
    if (!shot.stage(game)) {
        ka::log::error(shot.name + ": could not stage the picture");
        return false;
    }
    const auto path = out / (shot.name + ".png");
    const bool ok = game.world().system<ka::Renderer>()->screenshot(path.string());
    game.quit();
    if (ok) ka::log::info(shot.name + ": " + path.string());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"One picture per accessibility option, each with that option on"};
    std::string content = KNOCKABOUT_CONTENT_DIR;
    std::string out = KNOCKABOUT_SOURCE_DIR "/docs/accessibility";
    int width = 960, height = 540;
    app.add_option("--content", content, "the content folder");
    app.add_option("--out", out, "where the pictures go");
    app.add_option("--width", width, "picture width in pixels")->check(CLI::Range(64, 4096));
    app.add_option("--height", height, "picture height in pixels")->check(CLI::Range(64, 4096));
    CLI11_PARSE(app, argc, argv);

    return tools::with_picture_window("Knockabout accessibility pictures", width, height, [&](ka::Window& window) {
        std::filesystem::create_directories(out);
        int failed = 0;
        for (const Shot& shot : shots())
            if (!render(window, content, shot, out)) ++failed;
        return failed == 0 ? 0 : 1;
    });
}
