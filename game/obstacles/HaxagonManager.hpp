// A hexagon floor tile: a runner's first touch during the race (or the start volume) makes it flash,
// dip and, a second later, vanish from under the runners and from the bots' navigation. With colour-safe
// cues on, its visible tile also shrinks in beats while it is about to go.
#pragma once
#include "engine/core/component.hpp"
#include "engine/tween/tween_system.hpp"

namespace knockabout {

class HaxagonManager : public ka::Component {
public:
    // The flash a tile gives when set off: over-bright white, tweened back to plain white.
    static constexpr ka::Color kFlash{5, 5, 5, 1};
    static constexpr float kFlashSeconds = 0.8f;
    static constexpr float kDip = 0.3f;
    static constexpr float kDipSeconds = 0.2f;
    static constexpr float kVanishSeconds = 1;
    // With colour-safe cues the flash comes with a shape: the tile shrinks in three beats, each smaller,
    // until it goes.
    static constexpr float kShrinkBeats[] = {0.8f, 0.7f, 0.55f};

    std::string type_name() const override { return "HaxagonManager"; }
    void bind(ka::Binding& b) override {
        b.field("Hexagon", Hexagon);
        b.field("NavCut", NavCut);
        b.field("HeadHexa", HeadHexa);
    }
    void on_start() override { Own = false; }
    void on_contact_begin(const ka::Contact& contact) override;
    void on_trigger_enter(ka::Collider& other) override;

    void SetEvent();
    ka::Sequence TimeDestroyHex();
    void ShrinkWarning();

    ka::Object* Hexagon = nullptr;
    ka::Object* NavCut = nullptr;
    bool Own = false;
    bool HeadHexa = false;

private:
    ka::SequenceHandle shrinking_;  // a second setting-off starts the beats afresh
};

}  // namespace knockabout
