// Hexagon tiles: set off once by a runner while the race runs, or by the start volume; gone a second later.
#include "game/obstacles/HaxagonManager.hpp"

#include <iterator>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/accessibility/accessibility.hpp"
#include "game/obstacles/runners.hpp"
#include "game/race/CameraController.hpp"

namespace knockabout {

namespace {
bool race_running() { return CameraController::Instance && CameraController::Instance->isflllowPlayer; }
}  // namespace

void HaxagonManager::on_contact_begin(const ka::Contact& contact) {
    if (!race_running() || !contact.other || !is_runner(*contact.other) || Own) return;
    SetEvent();
    Own = true;
}

void HaxagonManager::on_trigger_enter(ka::Collider& other) {
    if (other.object().compare_tag("Start")) SetEvent();
}

void HaxagonManager::SetEvent() {
    auto& tweens = world().require<ka::TweenSystem>();
    ka::SequenceHandle colour = tweens.sequence(object());
    ka::SequenceHandle movement = tweens.sequence(object());

    ka::MeshRenderer* mesh = Hexagon ? Hexagon->get<ka::MeshRenderer>() : nullptr;
    if (mesh) mesh->material().set_color(kFlash);
    if (NavCut) NavCut->set_active(random().range(0, 2) == 0);

    if (mesh) {
        // The colour tween ends with the mesh's object, so the renderer outlives every call.
        colour.append(tweens.color(
            *Hexagon, [mesh] { return mesh->material().color(); },
            [mesh](ka::Color c) { mesh->material().set_color(c); }, ka::Color{1, 1, 1, 1}, kFlashSeconds));
    }
    ka::Object& tile = object();
    movement.append(tweens.move_y(tile, tile.transform.position().y - kDip, kDipSeconds))
        .append_callback([&tweens, &tile] { tweens.move_y(tile, tile.transform.position().y + kDip, kDipSeconds); });
    if (accessibility(world()).colour_safe_cues) ShrinkWarning();
    start(TimeDestroyHex());
}

void HaxagonManager::ShrinkWarning() {
    if (!Hexagon) return;
    auto& tweens = world().require<ka::TweenSystem>();
    shrinking_.kill();
    shrinking_ = tweens.sequence(object());
    // Each beat shrinks across and swells back a little, so it reads as a throb rather than a slow fade.
    constexpr float kBeat = kVanishSeconds / std::size(kShrinkBeats);
    for (float across : kShrinkBeats) {
        shrinking_.append(tweens.scale(*Hexagon, {across, 1, across}, kBeat * 0.6f).ease(ka::Ease::OutQuad));
        shrinking_.append(tweens.scale(*Hexagon, {across + 0.1f, 1, across + 0.1f}, kBeat * 0.4f).ease(ka::Ease::InQuad));
    }
}

ka::Sequence HaxagonManager::TimeDestroyHex() {
    co_await ka::wait_seconds(kVanishSeconds);
    if (Hexagon) Hexagon->set_active(false);
    if (HeadHexa) {
        object().set_active(false);
    } else {
        if (auto* floor = object().get<ka::Collider>()) floor->set_trigger(true);
        if (NavCut) NavCut->set_active(true);
    }
}

}  // namespace knockabout
