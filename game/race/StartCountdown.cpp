// Counting the start gate down.
#include "game/race/StartCountdown.hpp"

#include <cmath>

#include "engine/ui/ui_rect.hpp"
#include "game/menu/AudioSoundManager.hpp"
#include "game/race/Gamemanager.hpp"

namespace knockabout {

namespace {
constexpr float kPopScale = 1.6f;     // a new number starts this large
constexpr float kPopSeconds = 0.35f;  // and settles to its size in this long
}  // namespace

void StartCountdown::bind(ka::Binding& b) {
    b.field("Label", Label);
    b.field("Shadow", Shadow);
    b.field("Sound", Sound.path);
}

void StartCountdown::on_start() { show(""); }

void StartCountdown::show(const std::string& text) {
    // on_frame passes the same text frame after frame, so the pop restarts only when the text
    // changes; otherwise its age would stay at zero and the number would never shrink.
    if (text != shown_) popped_at_ = static_cast<float>(time().time);
    shown_ = text;
    for (ka::Text* t : {Label, Shadow}) {
        if (!t) continue;
        t->text = text;
        t->object().set_active(!text.empty());
    }
    if (Label && !text.empty()) {
        const float age = static_cast<float>(time().time) - popped_at_;
        const float k = std::clamp(age / kPopSeconds, 0.f, 1.f);
        // Eases out: the size drops fast, then slowly. Halfway through, k is 0.5 and the scale is
        // 1 + 0.6 * 0.25 = 1.15.
        const float scale = 1 + (kPopScale - 1) * (1 - k) * (1 - k);
        for (ka::Text* t : {Label, Shadow})
            if (t) t->object().transform.set_local_scale(ka::vec3(scale));
    }
}

void StartCountdown::on_frame() {
    const Gamemanager* gate = Gamemanager::Instance;
    if (gone_ || !gate || !gate->StartGateOpensAt()) return;
    if (!sound_played_) {
        // Set even when there is no manager or clip, so the sound gets one chance and cannot start
        // late, out of step with the numbers.
        sound_played_ = true;
        if (AudioSoundManager::Instance && !Sound.empty()) AudioSoundManager::Instance->PlaySound(Sound);
    }
    const double now = time().time;
    const bool open = gate->BoxStart && gate->BoxStart->active_self();
    // Once "GO" has begun, go_since_ keeps the count from coming back even if the gate object
    // turns active again.
    if (!open && go_since_ < 0) {
        // Never below 1 while the gate is still shut, so "GO" is always the gate's own frame.
        const double left = std::max(1.0, std::ceil(*gate->StartGateOpensAt() - now - 1e-6));
        // Rounded up and capped at 3: 2.3 seconds left shows "3", 0.4 shows "1".
        show(std::to_string(static_cast<int>(std::min(left, 3.0))));
        return;
    }
    if (go_since_ < 0) go_since_ = now;
    if (now - go_since_ < kGoSeconds) {
        show("GO");
        return;
    }
    show("");
    gone_ = true;
}

}  // namespace knockabout
