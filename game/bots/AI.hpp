// A computer racer: wanders towards random points ahead on the navigation mesh, and takes over its own
// body for the scripted moves the course pieces ask for (line up and jump a gap, short straight runs,
// tumbles after a hit, pushes on sliding floors).
//
// Flags are written in the course notation "GIJF" (Ground, Idle, Jump, Fall), one character each:
// '1' sets, '0' clears, '-' leaves the flag alone; flags("-100") sets Idle and clears Jump and Fall.
#pragma once
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/label3d.hpp"

namespace ka {
class Animator;
class Body;
class NavAgent;
}  // namespace ka

namespace knockabout {

class AI : public ka::Component {
public:
    // Scripted moves, world units and seconds.
    static constexpr float kAgentSpeed = 4, kSlideAgentSpeed = 2;
    static constexpr float kRunSpeed = 3;
    static constexpr float kIdleWakeUp = 5, kAirborneWakeUp = 3;
    static constexpr float kPushAway = 5, kPushUp = 2;
    // Sideways pushes of the two sliding floors.
    static constexpr float kSlidePush = 2, kSlideFallPush = 4;
    // A bot spawned higher than its wandering radius could never draw a point ahead; it stays put.
    static constexpr int kMaxForwardDraws = 64;

    std::string type_name() const override { return "AI"; }
    void bind(ka::Binding& b) override;
    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void on_contact_begin(const ka::Contact& c) override;
    void on_contact_stay(const ka::Contact& c) override;
    void on_contact_end(const ka::Contact& c) override;
    void on_trigger_enter(ka::Collider& other) override;
    void on_trigger_stay(ka::Collider& other) override;
    void on_trigger_exit(ka::Collider& other) override;

    ka::vec3 PickRandomPoint();
    ka::vec3 PickRandomPointHexxa();
    void CheckChampion();

    ka::Sequence TimeRun(ka::Handle<ka::Object> target);
    ka::Sequence TimeRunPlatformJump(ka::Handle<ka::Object> target);
    ka::Sequence timeDelayCheckjump(ka::Handle<ka::Object> Obj);
    ka::Sequence timeDelayPlatformJump(ka::Handle<ka::Object> Obj);
    ka::Sequence timeDelayJump();
    ka::Sequence TimeOutSlideBox(ka::Handle<ka::Object> boxSlide);
    ka::Sequence TimeOutSlideBoxFall(ka::Handle<ka::Object> boxSlide);
    ka::Sequence TimeDelayFall();

    bool BoxStart = false;
    float radius = 10;
    ka::Body* Rig = nullptr;
    ka::NavAgent* ai = nullptr;
    ka::vec3 PointAI{0};
    bool Ground = false;
    bool Idle = false;
    bool Jump = false;
    bool Fall = false;
    bool Finish = false;
    bool Pause = false;
    bool Checkwin = false;
    bool checkJump = false;
    float timeFall = 0;
    float timeJump = 0;
    float timeCheckjump = 0;
    float timeRun = 0;
    int killSlideOut = 0;
    bool timeoutSlideBox = false;
    std::string TxtAnim;
    std::string AnimCheck;
    ka::vec3 RePoint{0};
    ka::Animator* Anim = nullptr;
    ka::Object* Character = nullptr;
    int killRun = 0;
    int killRunPlatformJump = 0;
    int killDelayCheckjump = 0;
    int killDelayPlatformJump = 0;
    int killDelayJump = 0;
    int killDelayFall = 0;
    float timeDelay = 0;
    float Speed = kRunSpeed;
    int IndexHuman = 0;
    ka::Label3D* Name = nullptr;
    ka::Object* Heath = nullptr;

private:
    // The sliding floors' push, k across the floor's right direction, while the bot is in the floor.
    ka::Sequence slide(ka::Handle<ka::Object> boxSlide, float push);
    void flags(const char (&gijf)[5]);
    void stop_agent();
    void release_agent();
    void replan();
    void run_step();
    void halt();
    void face(ka::vec3 p);
    void set_velocity(ka::vec3 v);
    ka::vec3 velocity() const;
    ka::vec3 agent_position() const;
    // The landing point of a jump piece; logs and gives nothing when the piece lacks its marker.
    ka::Object* landing_point(const ka::Object& piece) const;
    ka::vec3 push_away_from(const ka::Object& piece) const;
    ka::vec3 hop(float h) const;
    ka::vec3 draw_offset();
    void knock_down();
    int coin_flip();
    void wake_up();
    void turn_heath();
    void respawn();
    void report_finish();
    void report_death();

    ka::Handle<ka::Object> camera_;
    bool reported_stuck_draw_ = false;
};

}  // namespace knockabout
