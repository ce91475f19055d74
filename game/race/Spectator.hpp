// Watching the round go on once the player has finished or is out: a moment after the player's own
// result shows, the race camera follows the leading racer still running and moves on to the new leader
// when that one finishes or is out. A bar names the racer and has "next" (the racer behind, round to the
// leader again) and fast-forward (1x, 2x, 4x). Fast-forward runs whole frames several at a time, so the
// round ends exactly as it would have at normal speed. It drops back to 1x on a pause, when the result
// is out and with the scene; the end-game screen and the player's controls step aside while the race
// is watched.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"
#include "game/race/RouteProgress.hpp"

namespace knockabout {

class AI;
class PlayerController;

class Spectator : public ka::Component {
public:
    static constexpr double kBeatSeconds = 1.5;
    static constexpr int kSpeeds[] = {1, 2, 4};

    std::string type_name() const override { return "Spectator"; }
    void bind(ka::Binding& b) override;
    void on_start() override;
    void on_frame() override;
    void on_disable() override;
    void on_app_pause(bool paused) override;

    void NextRacer();
    void FastForward();

    bool spectating() const { return spectating_; }
    ka::Object* followed() const { return followed_.get(); }

    ka::Object* Bar = nullptr;
    ka::Object* EndScreen = nullptr;
    std::vector<ka::Object*> Controls;
    ka::Text* TxtName = nullptr;
    ka::Text* TxtSpeed = nullptr;

private:
    bool player_done() const;
    bool round_goes_on() const;
    bool running(const ka::Object* racer) const;
    // The racers still running, the leader first.
    std::vector<ka::Object*> field() const;
    float progress(const ka::Object& racer) const;
    void begin();
    void end();
    void follow(ka::Object* racer);
    void show_speed();

    ka::Handle<PlayerController> player_;
    bool field_known_ = false;  // the bots and the route, looked up when the watching first begins
    std::vector<ka::Handle<AI>> bots_;
    std::optional<RouteProgress> route_;
    bool last_one_standing_ = false;  // survival: the highest above the pit leads
    std::optional<double> done_at_;
    ka::Handle<ka::Object> followed_;
    bool spectating_ = false;
    int shown_speed_ = 0;  // what TxtSpeed says, so that it is written only when the speed changes
    std::vector<ka::Handle<ka::Object>> stepped_aside_;  // to bring back when the watching ends
};

}  // namespace knockabout
