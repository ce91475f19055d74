// The player's racer.
#include "game/race/PlayerController.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/animator.hpp"
#include "engine/ui/label3d.hpp"
#include "game/obstacles/CheckJump.hpp"
#include "game/profile/profile.hpp"
#include "game/race/CameraController.hpp"
#include "game/race/CanvasGamePlayManager.hpp"
#include "game/race/sounds.hpp"

namespace knockabout {

namespace {
// Drives the player's racer from stick, contacts and trigger volumes. on_frame turns the stick
// into facing, speed and animation, but only while BoxStart is set, which the Start volume does
// and the Finish and EndGame volumes undo. Contacts and triggers talk to it through shared flags:
// Ground and Jump say whether the racer stands or flies, Pause holds it during a stun, and
// CheckColision carries the floor probe from one frame to the next. Stuns and slides run as
// sequences, which the counters kill and killSlideOut end when a newer one takes over. Results go
// to the referee and the profile.
bool is_ground(const std::string& tag) { return tag == "Ground" || tag == "Balance" || tag == "Hexagonal"; }
void show(ka::Object* o) {
    if (o) o->set_active(true);
}
}  // namespace

void PlayerController::bind(ka::Binding& b) {
    b.field("joystick", joystick);
    b.field("Rig", Rig);
    b.field("cam", cam);
    b.field("Smoke", Smoke);
    b.field("_List_Smoke", _List_Smoke);
    b.field("Name", Name);
    b.field("Heath", Heath);
    b.operation("_Jump", [this](const ka::OpArg&) { _Jump(); });
}

void PlayerController::on_create() {
    BoxStart = false;
    killSetJump = 0;
    SetChampion = true;
    IndexCharacter = Profile::of(world()).get(keys::ChooseCharacters);
    Finish = false;
    timeoutSlideBox = false;
    kill = 0;
    killSlideOut = 0;
    ChangePlayer();
}

// Switches the chosen model on and leaves the others as they are, so the scene must keep them off.
// An index without a model throws, since the racer would have no body to show.
void PlayerController::ChangePlayer() {
    ka::Object* models = object().find("Models");
    if (!models || IndexCharacter < 0 || static_cast<std::size_t>(IndexCharacter) >= models->child_count()) {
        throw std::out_of_range("the player has no character model " + std::to_string(IndexCharacter));
    }
    ka::Object* chosen = models->child(static_cast<std::size_t>(IndexCharacter));
    chosen->set_active(true);
    Anim = chosen->get_in_children<ka::Animator>();
    Character = chosen;
}

// The referee reads Win to tell whether the player took a place in this race, so the last race's
// value must go first.
void PlayerController::on_enable() { Profile::of(world()).set(keys::Win, 0); }

void PlayerController::on_start() {
    // A model made active during creation builds its parts (and animator) just after this script.
    if (!Anim && Character) Anim = Character->get_in_children<ka::Animator>();
    Profile p = Profile::of(world());
    if (Name) Name->text = p.get(keys::Name);
    // IndexHuman is the slot that Gamemanager assigned, so this has to wait until the roster is
    // built.
    p.set(keys::IndexHumanFinish(IndexHuman), 0);
    Jump = false;
    Speed = kRunSpeed;
    Pause = false;
    Ground = false;
    EuAngle = transform().euler();
    TxtAnim = "Idle";
    // An index outside the list, or an empty entry, simply leaves the racer without that smoke.
    const int smoke = p.get(keys::SmokeSkin);
    if (smoke >= 0 && static_cast<std::size_t>(smoke) < _List_Smoke.size() && _List_Smoke[smoke])
        _List_Smoke[smoke]->set_active(true);
}

// An on-screen joystick bound in the scene goes before the input system; with neither, the stick
// reads as centred.
ka::vec2 PlayerController::stick() const {
    if (joystick) return {joystick->horizontal(), joystick->vertical()};
    if (auto* input = world().service<ka::InputSystem>()) return input->joystick();
    return {0, 0};
}

// Turns the transform and the body together, so that code reading transform().forward() later in
// the same frame sees the new facing.
void PlayerController::face(ka::quat rotation) {
    transform().set_rotation(rotation);
    if (Rig) Rig->set_rotation(rotation);
}

void PlayerController::set_velocity(ka::vec3 v) {
    if (Rig) Rig->set_velocity(v);
}

ka::vec3 PlayerController::velocity() const { return Rig ? Rig->velocity() : ka::vec3(0); }

void PlayerController::TurnHeath() {
    if (!Heath) return;
    // Looked up once: a tag search walks every object, and this runs every frame and physics step.
    if (!main_camera_) main_camera_ = world().find_with_tag("MainCamera");
    // Turned against the camera's forward rather than toward its position, which keeps the bar
    // parallel to the screen wherever the racer stands.
    if (ka::Object* main = main_camera_.get())
        Heath->transform.set_rotation(ka::look_rotation(-main->transform.forward()));
}

// Reads the stick relative to the camera, flattened to the ground so that a camera looking down
// does not tilt the racer. With the stick at (0, 1) the racer faces straight away from the camera.
// A camera looking straight down has no flat forward, so the world axis steps in.
void PlayerController::steer(ka::vec2 hv) {
    ka::vec3 f = cam ? cam->transform.forward() : ka::kForward;
    ka::vec3 r = cam ? cam->transform.right() : ka::kRight;
    f.y = 0;
    r.y = 0;
    f = glm::length(f) > 1e-6f ? glm::normalize(f) : ka::kForward;
    r = glm::length(r) > 1e-6f ? glm::normalize(r) : ka::kRight;
    // The frame time does not change the direction, but a frame of zero length makes the offset
    // zero and so keeps the facing.
    const ka::vec3 offset = (f * hv.y + r * hv.x) * time().delta;
    // Looking at one's own position would be no direction at all: the facing stays.
    if (glm::length(offset) > 1e-9f) face(ka::look_rotation(offset));
    TurnHeath();
    // on_frame sets the facing back to this at its start, so a turn that comes from a collision
    // does not last.
    EuAngle = transform().euler();
}

// Casts three rays along the racer's own down, from the middle, behind and ahead, so that one foot
// over an edge still counts as standing. They start a little above the position and leave out the
// racer's own body. Without physics the answer is no, which stops both running and jumping.
bool PlayerController::probe() const {
    auto* physics = world().service<ka::PhysicsWorld>();
    if (!physics) return false;
    const ka::vec3 p = transform().position() + ka::vec3(0, kProbeLift, 0);
    const ka::vec3 down = -transform().up();
    const ka::vec3 facing = transform().forward();
    for (const ka::vec3 from : {p, p - facing * kProbeOffset, p + facing * kProbeOffset})
        if (physics->raycast(from, down, kProbeLength, Rig)) return true;
    return false;
}

void PlayerController::on_frame() {
    if (auto* input = world().service<ka::InputSystem>(); input && input->jump_pressed()) _Jump();
    const ka::vec2 hv = stick();
    const float H = hv.x, V = hv.y;
    if (BoxStart) {
        face(ka::euler_degrees(EuAngle));
        // One axis past the dead zone is enough to move, and steer then gets both, so a slight
        // sideways lean still bends the run.
        const bool pushed_h = std::abs(H) >= kDeadZone, pushed_v = std::abs(V) >= kDeadZone;
        if (Jump) {
            TxtAnim = "Fall";
            // In the air the racer steers first and flies along the new facing, keeping its
            // vertical speed for gravity to work on. With the stick at rest nothing is set, and
            // the speed from take-off carries on.
            if (pushed_h || (pushed_v && !Pause)) {
                steer(hv);
                const ka::vec3 f = transform().forward();
                set_velocity({f.x * kAirSpeed, velocity().y, f.z * kAirSpeed});
            }
        } else if (!Pause) {
            if (!pushed_h && !pushed_v) {
                if (Ground) TxtAnim = "Idle";
                set_velocity({H * kIdleFactor, velocity().y, V * kIdleFactor});
                steer(hv);
            } else {
                const ka::vec3 f = transform().forward();  // the facing from before this frame's steering
                // Without floor under the probe the run sets no speed, so a racer going over an
                // edge keeps the speed it had.
                if (CheckColision) {
                    Speed = kRunSpeed;
                    set_velocity({f.x * kRunSpeed, velocity().y, f.z * kRunSpeed});
                }
                if (Ground && CheckColision) TxtAnim = "Run";
                steer(hv);
            }
        }
        if (Character) Character->transform.set_local_rotation(ka::quat(1, 0, 0, 0));
        // Probed last, so the run above and a jump press work with the previous frame's answer.
        CheckColision = probe();
    }
    // Outside the BoxStart check, so the Idle set at the finish still reaches the animator. The
    // trigger fires on a change of name alone, and the smoke is decided at that same moment: a
    // change of Ground by itself does not switch it.
    if (TxtAnim != AnimCheck) {
        if (Smoke) Smoke->set_active(TxtAnim == "Run" && Ground);
        AnimCheck = TxtAnim;
        if (Anim) Anim->set_trigger(TxtAnim);
    }
}

void PlayerController::on_physics_step() { TurnHeath(); }

void PlayerController::_Jump() {
    // Needs standing contact, no jump under way and floor under the last probe; otherwise the
    // press is dropped, not kept for later.
    if (!Ground || Jump || !CheckColision) return;
    killSetJump = 0;
    Ground = false;
    Jump = true;
    // Lifts the body off the floor first, so that the old contact is less likely to count as a
    // landing.
    const ka::vec3 lifted = transform().position() + ka::vec3(0, kJumpLift, 0);
    if (Rig) Rig->move_to(lifted);
    else transform().set_position(lifted);
    const ka::vec3 f = transform().forward();
    set_velocity({f.x * kJumpForward, kJumpUp, f.z * kJumpForward});
}

// Pushes away from the piece's centre. The height difference takes part in the normalizing, so a
// hit from above or below pushes less to the side. kill goes up before timePause starts, which
// makes an earlier stun give way to this one.
void PlayerController::KnockBack(const ka::Object& touched) {
    const ka::vec3 away = transform().position() - touched.transform.position();
    // Standing on the piece's own centre gives no direction: knocked back the way it faces from.
    const ka::vec3 d = glm::length(away) > 1e-6f ? glm::normalize(away) : -transform().forward();
    set_velocity({d.x * kKnockBack, kKnockUp, d.z * kKnockBack});
    kill += 1;
    start(timePause(kill));
}

// A new contact ends a jump at once. A lasting one must first add up kJumpReset seconds of fixed
// steps, so that a racer still touching the floor just after take-off keeps its jump. Before the
// start nothing is recorded.
void PlayerController::HitGround(bool first) {
    if (!BoxStart) return;
    Ground = true;
    if (first) {
        killSetJump = 0;
        Jump = false;
        return;
    }
    killSetJump += ka::Time::kFixedStep;
    if (killSetJump >= kJumpReset) Jump = false;
}

void PlayerController::on_contact_begin(const ka::Contact& c) {
    if (!c.other) return;
    const std::string& tag = c.other->tag();
    if (tag == "CheckJump") {
        Ground = true;
        Jump = false;
        // As a child of the piece the racer is carried along when it moves; on_contact_end lets go
        // again.
        object().set_parent(c.other);
    } else if (tag == "spinnyHammer" || tag == "RaildVer") {
        KnockBack(*c.other);
    } else if (is_ground(tag)) {
        HitGround(true);
    } else if (tag == "PlatformJump") {
        object().set_parent(c.other);
        Ground = true;
        Jump = false;
    } else if (tag == "Trampoline") {
        Ground = false;
        Jump = true;
        killSetJump = 0;
        // Without its landing marker the pad still throws, along the way the player faces.
        auto* marker = c.other->get<CheckJump>();
        if (!marker || !marker->TargetOject) {
            ka::log::error(c.other->path() + ": a trampoline without a CheckJump landing point");
        } else {
            // Turns toward the landing point on the flat, then throws along the facing. A target 3
            // across and 4 ahead gives the facing (0.6, 0, 0.8), so x gets 0.6 of
            // kTrampolineForward. The strength does not depend on the distance.
            const ka::vec3 target = marker->TargetOject->transform.position();
            const ka::vec3 here = transform().position();
            const ka::vec3 way(target.x - here.x, 0, target.z - here.z);
            if (glm::length(way) > 1e-6f) face(ka::look_rotation(way));
        }
        const ka::vec3 f = transform().forward();
        set_velocity({f.x * kTrampolineForward, kTrampolineUp, f.z * kTrampolineForward});
    }
}

void PlayerController::on_contact_stay(const ka::Contact& c) {
    if (!c.other) return;
    const std::string& tag = c.other->tag();
    if (tag == "CheckJump") {
        Ground = true;
        object().set_parent(c.other);
    } else if (tag == "spinnyHammer" || tag == "RaildVer") {
        Pause = true;
        Jump = false;
        // Runs on each step of contact, so the stun is counted from the last touch rather than the
        // first.
        KnockBack(*c.other);
    } else if (is_ground(tag)) {
        HitGround(false);
    } else if (tag == "PlatformJump") {
        object().set_parent(c.other);
        Ground = true;
    }
}

void PlayerController::on_contact_end(const ka::Contact& c) {
    if (!c.other) return;
    const std::string& tag = c.other->tag();
    if (tag == "CheckJump" || tag == "PlatformJump") {
        Ground = false;
        object().set_parent(nullptr);
    } else if (is_ground(tag)) {
        // Leaving one piece clears Ground even if the racer still stands on another; that one's
        // next on_contact_stay sets it again.
        Ground = false;
        killSetJump = 0;
    }
}

void PlayerController::Respawn() {
    // A running stun holds a count of 1 or more, so 0 makes it stop, for example 2 against 0. It
    // stops without clearing Pause, which is why that is done below.
    kill = 0;
    timeoutSlideBox = false;
    killSetJump = 0;
    // The fall ends with the move: a racer that kept its falling speed would go on falling from there.
    if (Rig) {
        Rig->move_to(RePoint);
        Rig->set_velocity(ka::vec3(0));
    } else {
        transform().set_position(RePoint);
    }
    Jump = false;
    Pause = false;
    Ground = false;
    face(ka::quat(1, 0, 0, 0));
}

void PlayerController::Eliminated() {
    if (auto* ref = CanvasGamePlayManager::Instance) {
        // The referee hears of the death first and runs the hand-over itself, so switching this
        // object off does not concern it. The elimination popup is left out when the player
        // already has a place.
        ref->Death(CanvasGamePlayManager::kPlayerMarker);
        if (Profile::of(world()).get(keys::Win) != 1) {
            show(ref->popupEndGame);
            show(ref->popupeliminated);
            sounds::play(sounds::Clip::Lose);
        }
    }
    object().set_active(false);
}

void PlayerController::on_trigger_enter(ka::Collider& other) {
    ka::Object& volume = other.object();
    const std::string& tag = volume.tag();
    if (tag == "CheckPoint") {
        // The checkpoint touched last counts, whatever its order on the course.
        RePoint = volume.transform.position();
    } else if (tag == "RePoint") {
        Respawn();
    } else if (tag == "Fall") {
        Ground = false;
        Jump = true;
        killSetJump = 0;
    } else if (tag == "Death") {
        Eliminated();
    } else if (tag == "Wall") {
        // Takes away the speed across the ground but leaves the fall as it is.
        set_velocity({0, velocity().y, 0});
    } else if (tag == "SlideBox") {
        timeoutSlideBox = true;
        // The count goes up before the sequence starts, so a push from an earlier box ends and two
        // do not add up.
        killSlideOut += 1;
        start(TimeOutSlideBox(ka::Handle<>(&volume), killSlideOut));
    } else if (tag == "SlideBoxFall") {
        kill += 1;
        start(timePause(kill));
        timeoutSlideBox = true;
        killSlideOut += 1;
        start(TimeOutSlideBoxFall(ka::Handle<>(&volume), killSlideOut));
    } else if (tag == "Start") {
        BoxStart = true;
    } else if (tag == "Finish") {
        // A second touch of the finish must not reach the referee, which would count another
        // place.
        if (Finish) return;
        if (CanvasGamePlayManager::Instance) CanvasGamePlayManager::Instance->Win();
        Profile::of(world()).set(keys::IndexHumanFinish(IndexHuman), 1);
        BoxStart = false;
        Finish = true;
        TxtAnim = "Idle";
    } else if (tag == "EndGame") {
        BoxStart = false;
        TxtAnim = "Idle";
    } else if (tag == "Champion") {
        CheckChampion();
    }
}

void PlayerController::on_trigger_stay(ka::Collider& other) {
    const std::string& tag = other.object().tag();
    // Leaving one box clears the flag, so being inside another has to raise it again. This keeps a
    // running push alive but does not start one.
    if (tag == "SlideBox" || tag == "SlideBoxFall") timeoutSlideBox = true;
}

void PlayerController::on_trigger_exit(ka::Collider& other) {
    const std::string& tag = other.object().tag();
    if (tag == "Fall") {
        Ground = false;
        Jump = true;
        killSetJump = 0;
    } else if (tag == "SlideBox" || tag == "SlideBoxFall") {
        timeoutSlideBox = false;
    }
}

ka::Sequence PlayerController::timePause(int temp) {
    // Takes kill as its own ticket, whatever was passed in. With ticket 3, another hit makes kill
    // 4 and this run ends at its next check, before it touches the timer that both share.
    temp = kill;
    timer = 0;
    TxtAnim = "Spin";
    for (;;) {
        if (kill != temp) co_return;
        if (timer >= kStunSeconds) {
            Pause = false;
            Ground = true;
            co_return;
        }
        // Set again every frame, because contacts may change Ground and Jump in between.
        Pause = true;
        Ground = false;
        Jump = false;
        timer += time().delta;
        // Until kStunDampAfter the knock carries the racer freely; after that its speed across the
        // ground is cut to a small share of the stick.
        if (timer > kStunDampAfter) {
            const ka::vec2 hv = stick();
            set_velocity({hv.x * kIdleFactor, velocity().y, hv.y * kIdleFactor});
        }
        co_await ka::next_frame();
    }
}

ka::Sequence PlayerController::TimeOutSlideBox(ka::Handle<ka::Object> boxSlide, int temp) {
    temp = killSlideOut;
    while (timeoutSlideBox && killSlideOut == temp) {
        ka::Object* box = boxSlide.get();
        if (!box) co_return;
        if (BoxStart) {
            ka::vec3 v = velocity();
            // Capped before the push is added, so the push does not build up from frame to frame:
            // toward positive x the result is at most kSlideCap plus kSlidePush. Negative speeds
            // pass through the cap unchanged.
            v.x = std::min(v.x, kSlideCap);
            v.z = std::min(v.z, kSlideCap);
            const ka::vec3 right = box->transform.right();
            v.x += kSlidePush * right.x;
            v.z += kSlidePush * right.z;
            set_velocity(v);
        }
        co_await ka::next_frame();
    }
}

// Differs from TimeOutSlideBox in holding the speed on both sides before it pushes, and in pushing
// whether or not BoxStart is set. The handle ends it if the box is destroyed.
ka::Sequence PlayerController::TimeOutSlideBoxFall(ka::Handle<ka::Object> boxSlide, int temp) {
    temp = killSlideOut;
    while (timeoutSlideBox && killSlideOut == temp) {
        ka::Object* box = boxSlide.get();
        if (!box) co_return;
        ka::vec3 v = velocity();
        v.x = std::clamp(v.x, -kSlideFallClamp, kSlideFallClamp);
        v.z = std::clamp(v.z, -kSlideFallClamp, kSlideFallClamp);
        const ka::vec3 right = box->transform.right();
        v.x += kSlidePush * right.x;
        v.z += kSlidePush * right.z;
        set_velocity(v);
        co_await ka::next_frame();
    }
}

void PlayerController::CheckChampion() {
    // SetChampion lets this through once, so touching the volume again does not add a second win
    // to the profile.
    if (!SetChampion) return;
    SetChampion = false;
    // Stops the camera rig where it is, since its on_frame does nothing without this flag.
    if (CameraController::Instance) CameraController::Instance->isflllowPlayer = false;
    if (auto* ref = CanvasGamePlayManager::Instance) {
        show(ref->popupEndGame);
        show(ref->popupFinish);
    }
    Profile p = Profile::of(world());
    p.set(keys::Champion(0), IndexHuman);
    p.set(keys::Win, 1);
    p.add(p.get(keys::GamePlay) != 0 ? keys::ONTOP1COUNTMODEBATTLE : keys::ONTOP1COUNTMODESELECT, 1);
}

}  // namespace knockabout
