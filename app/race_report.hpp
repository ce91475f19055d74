// Headless runs narrate the race on standard output: the roster, every change of the referee's count,
// the player's finish or elimination, the champion of a survival round, and the hand-over, each with the
// game time.
#pragma once
#include "engine/core/object.hpp"
#include "engine/core/system.hpp"

namespace knockabout {

class RaceReport final : public ka::System {
public:
    int order() const override { return 900; }
    void end_frame(ka::World& world) override;

private:
    const void* referee_ = nullptr;
    // Looked up by name when a race opens, or again while the race has none, not every frame.
    ka::Handle<ka::Object> player_;
    int count_ = 0;
    bool player_finished_ = false;
    bool player_out_ = false;
    bool decided_ = false;
    bool champion_box_ = false;
    bool champion_ = false;
};

}  // namespace knockabout
