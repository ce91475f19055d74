// Finger-like UI helpers for tests; they use a finger number of their own so they never collide
// with a touch a test holds down.
#include "engine/ui/ui_test_driver.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/ui_system.hpp"

namespace ka::ui_test {

namespace {
// Each helper resolves the path with prepare, turns a fraction of the element's area into a screen
// point and sends a whole Began-to-Ended touch there through UiSystem::touch. Success is then
// judged from what the UI system or the control reports, not from having sent the touch. Points
// are worked out before the first touch, so an early return leaves no finger down.
constexpr int kFinger = 9999;

// The element and the UI system, or nullptr with a log line saying which is missing.
UiSystem* prepare(World& world, std::string_view path, Object*& element) {
    auto* ui = world.system<UiSystem>();
    element = world.find(path);
    if (!ui) log::error("ui test: no UI system installed");
    else if (!element) log::error("ui test: no object at " + std::string(path));
    // Non-null means both were found; element can be set even when this returns nullptr.
    return element ? ui : nullptr;
}
}  // namespace

bool tap(World& world, std::string_view path) {
    Object* element = nullptr;
    UiSystem* ui = prepare(world, path, element);
    if (!ui) return false;
    const auto at = ui->screen_point(*element, {0.5f, 0.5f});
    if (!at) return false;
    // last_clicked may still name an earlier tap's button, so the count has to change as well.
    const int before = ui->click_count();
    ui->touch(TouchPhase::Began, *at, kFinger);
    ui->touch(TouchPhase::Ended, *at, kFinger);
    Object* clicked = ui->last_clicked();
    // The click may land on an ancestor, as when the path names a label inside a button.
    return ui->click_count() != before && clicked && (clicked == element || element->is_descendant_of(*clicked));
}

bool drag_slider(World& world, std::string_view path, float value) {
    Object* element = nullptr;
    UiSystem* ui = prepare(world, path, element);
    auto* slider = element ? element->get<Slider>() : nullptr;
    if (!ui || !slider) return false;
    // The slider's value serves directly as the horizontal fraction: 0.25 presses a quarter of the
    // way across.
    const auto from = ui->screen_point(*element, {slider->value(), 0.5f});
    const auto to = ui->screen_point(*element, {value, 0.5f});
    if (!from || !to) return false;
    ui->touch(TouchPhase::Began, *from, kFinger);
    ui->touch(TouchPhase::Moved, *to, kFinger);
    ui->touch(TouchPhase::Ended, *to, kFinger);
    return std::abs(slider->value() - value) < 1e-3f;
}

bool type_text(World& world, std::string_view path, std::string_view text) {
    Object* element = nullptr;
    UiSystem* ui = prepare(world, path, element);
    auto* input = element ? element->get<TextInput>() : nullptr;
    if (!ui || !input) return false;
    const auto at = ui->screen_point(*element, {0.5f, 0.5f});
    if (!at) return false;
    ui->touch(TouchPhase::Began, *at, kFinger);
    ui->touch(TouchPhase::Ended, *at, kFinger);
    // Without focus on this very input, the typed text would not be meant for it.
    if (ui->focused_input() != input) return false;
    ui->text_typed(text);
    ui->submit_text();
    return true;
}

}  // namespace ka::ui_test
