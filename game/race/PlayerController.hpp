// The player's racer: camera-relative running from the joystick, jumping, four animation states, and
// its reactions to everything it touches on a course (ground kinds, platforms, hammers and rails,
// trampolines, slide boxes, checkpoints and respawn zones, the start gate, the finish, deadly zones,
// the champion box).
//
// The player's object has a child "Models" holding one character model per character index, in
// index order; only the chosen one is active.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace ka {
class Animator;
class Body;
class Label3D;
class OnScreenJoystick;
}  // namespace ka

namespace knockabout {

class PlayerController : public ka::Component {
public:
    // Tuning, in metres and seconds.
    static constexpr float kRunSpeed = 3.5f;
    static constexpr float kAirSpeed = 1.5f;
    static constexpr float kDeadZone = 0.01f;
    static constexpr float kIdleFactor = 0.1f;
    static constexpr float kProbeLift = 0.15f;
    static constexpr float kProbeLength = 0.4f;
    static constexpr float kProbeOffset = 0.1f;
    static constexpr float kJumpLift = 0.3f;
    static constexpr float kJumpForward = 2, kJumpUp = 5;
    static constexpr float kKnockBack = 5, kKnockUp = 2;
    static constexpr float kTrampolineForward = 1.5f, kTrampolineUp = 10;
    static constexpr float kStunSeconds = 2, kStunDampAfter = 1;
    static constexpr float kJumpReset = 1.5f;
    static constexpr float kSlideCap = 3.5f, kSlideFallClamp = 2, kSlidePush = 2;

    std::string type_name() const override { return "PlayerController"; }
    void bind(ka::Binding& b) override;
    void on_create() override;
    void on_enable() override;
    void on_start() override;
    void on_frame() override;
    void on_physics_step() override;
    void on_contact_begin(const ka::Contact& c) override;
    void on_contact_stay(const ka::Contact& c) override;
    void on_contact_end(const ka::Contact& c) override;
    void on_trigger_enter(ka::Collider& other) override;
    void on_trigger_stay(ka::Collider& other) override;
    void on_trigger_exit(ka::Collider& other) override;

    void ChangePlayer();
    void _Jump();
    void CheckChampion();
    ka::Sequence timePause(int temp);
    ka::Sequence TimeOutSlideBox(ka::Handle<ka::Object> boxSlide, int temp);
    ka::Sequence TimeOutSlideBoxFall(ka::Handle<ka::Object> boxSlide, int temp);

    bool BoxStart = false;
    ka::OnScreenJoystick* joystick = nullptr;
    ka::Body* Rig = nullptr;
    ka::Animator* Anim = nullptr;
    ka::Object* Character = nullptr;
    float Speed = kRunSpeed;
    ka::vec3 RePoint{0};
    bool Pause = false;
    bool Ground = false;
    bool Jump = false;
    float timer = 0;
    ka::Object* cam = nullptr;
    std::string TxtAnim = "Idle";
    int kill = 0;
    int killSlideOut = 0;
    bool timeoutSlideBox = false;
    float killSetJump = 0;
    bool CheckColision = false;
    int IndexCharacter = 0;
    std::string AnimCheck;
    ka::Object* Smoke = nullptr;
    bool Finish = false;
    int IndexHuman = 0;
    ka::vec3 EuAngle{0};
    std::vector<ka::Object*> _List_Smoke;
    ka::Label3D* Name = nullptr;
    ka::Object* Heath = nullptr;
    bool SetChampion = true;

private:
    ka::vec2 stick() const;
    void steer(ka::vec2 hv);
    void face(ka::quat rotation);
    void set_velocity(ka::vec3 v);
    ka::vec3 velocity() const;
    void KnockBack(const ka::Object& touched);
    bool probe() const;
    void TurnHeath();
    void Respawn();
    void Eliminated();
    void HitGround(bool first);

    ka::Handle<ka::Object> main_camera_;
};

}  // namespace knockabout
