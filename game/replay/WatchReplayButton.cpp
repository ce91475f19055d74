// The lobby's "watch replay" button.
#include "game/replay/WatchReplayButton.hpp"

#include "engine/core/world.hpp"
#include "game/menu/AudioSoundManager.hpp"
#include "game/replay/ReplayHost.hpp"

namespace knockabout {

void WatchReplayButton::bind(ka::Binding& b) {
    b.required_field("button", button);
    b.field("caption", caption);
    b.operation("Watch", [this](const ka::OpArg&) { Watch(); });
}

void WatchReplayButton::on_enable() {
    // Without a host (a lobby inside a replay, or a run that keeps no recordings) there is nothing to watch.
    const ReplayHost* host = world().service<ReplayHost>();
    const auto why = host ? host->unavailable() : std::optional<std::string>("Replays are not available here");
    button->interactable = !why;
    if (caption) caption->text = why.value_or("");
}

void WatchReplayButton::Watch() {
    auto* host = world().service<ReplayHost>();
    if (!host || host->unavailable()) return;
    play_click();
    host->watch();
}

}  // namespace knockabout
