// The interface's cost per frame: a menu-sized canvas laid out and painted, and a touch routed.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label3d.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

using namespace ka;

// Five panels of thirty buttons, each a tinted image with a label; 32 name tags in the world.
struct Menu {
    // Builds everything before a benchmark's timed loop begins: 5 panels of 30 buttons make 150
    // buttons and 150 labels. The one step at the end runs here too, so first-use work stays out
    // of the measured iterations.
    Menu() {
        log::set_quiet(true);
        world.set_service<Screen>(&screen);
        ui = &install_ui(world);
        Object& canvas = world.create("Canvas");
        canvas.add<Canvas>();
        // The five panels share the same anchors and size, so they lie on top of one another, and
        // button b of each panel covers the same spot as button b of the others.
        for (int p = 0; p < 5; ++p) {
            Object& panel = world.create("Panel" + std::to_string(p), &canvas);
            auto& r = panel.add<UiRect>();
            r.anchor_min = {0, 0};
            r.anchor_max = {1, 1};
            r.size = {-40, -40};
            for (int b = 0; b < 30; ++b) {
                Object& button = world.create("Button" + std::to_string(b), &panel);
                auto& br = button.add<UiRect>();
                // A grid of 6 columns and 5 rows, anchored at the cell centres. b / 6 is an
                // integer division that gives the row: b = 7 is column 1, row 1, so both anchors
                // are (1.5 / 6, 1.5 / 5) = (0.25, 0.3).
                br.anchor_min = br.anchor_max = {(b % 6 + 0.5f) / 6, (b / 6 + 0.5f) / 5};
                br.size = {260, 160};
                button.add<Image>().texture = "ui/circle";
                button.add<Button>();
                Object& label = world.create("Label", &button);
                auto& lr = label.add<UiRect>();
                lr.anchor_min = {0, 0};
                lr.anchor_max = {1, 1};
                lr.size = {0, 0};
                auto& t = label.add<Text>();
                t.text = "Map " + std::to_string(b) + " · Vòng " + std::to_string(p);
                t.font_size = 32;
            }
        }
        // Called once the whole tree under the canvas stands; the racers below have no parent, so
        // each gets its own call.
        world.bring_to_life(canvas);
        for (int i = 0; i < 32; ++i) {
            Object& racer = world.create("Racer" + std::to_string(i));
            racer.add<Label3D>().text = "Racer " + std::to_string(i);
            world.bring_to_life(racer);
        }
        world.step(1.f / 60);  // the glyphs are in the atlas from here on
    }
    // Declared before the world, which holds a pointer to it as a service: members are destroyed
    // in reverse order, so the screen outlives the world.
    Screen screen;
    World world;
    UiSystem* ui = nullptr;
};

void BM_MenuFrame(benchmark::State& state) {
    Menu m;
    for (auto _ : state) {
        // Only the interface is rendered here; the world is not stepped between iterations.
        m.ui->render(m.world);
        benchmark::DoNotOptimize(m.ui->draw_list().screen.size());
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// One iteration is a whole tap, press and release at the same point, so no touch is left down when
// the next begins.
void BM_TouchRouting(benchmark::State& state) {
    Menu m;
    for (auto _ : state) {
        m.ui->touch(TouchPhase::Began, {900, 500});
        m.ui->touch(TouchPhase::Ended, {900, 500});
    }
}
BENCHMARK(BM_TouchRouting)->Unit(benchmark::kMicrosecond);

}  // namespace
