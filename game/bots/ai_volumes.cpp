// What the bot does inside the course's trigger volumes: gap edges, jump pads and platforms, checkpoints
// and fall-out zones, sliding floors, the start, the finish and the end of the race.
#include "engine/core/world.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/animator.hpp"
#include "game/bots/AI.hpp"
#include "game/obstacles/TargetManager.hpp"

namespace knockabout {

// Reacts to trigger volumes by their tag. Entering one picks the reaction and starts the matching
// sequence, staying inside asserts again what other moves may have changed, and leaving gives back
// speed, parent or agent. A CheckPoint volume stores the bot's place in RePoint, and a RePoint
// volume calls respawn, which puts the bot there, stops its fall and plans a new route unless it
// has finished. checkJump links these handlers to the line-ups: it tells them that the bot is
// still on a jump piece.
void AI::respawn() {
    checkJump = false;
    timeDelay = 0;
    killRun = killRunPlatformJump = killDelayCheckjump = killDelayPlatformJump = killDelayJump = 0;
    // The fall ends with the move: a bot that kept its falling speed over a checkpoint taken from a
    // ferry would fall and respawn for ever.
    if (Rig) {
        Rig->move_to(RePoint);
        Rig->set_velocity(ka::vec3(0));
    } else {
        transform().set_position(RePoint);
    }
    killDelayCheckjump = 1;
    killRun = 1;
    TxtAnim = "Run";
    if (!Finish) replan();
    release_agent();
    flags("0100");
    checkJump = false;
}

void AI::on_trigger_enter(ka::Collider& other) {
    ka::Object& volume = other.object();
    const std::string& tag = volume.tag();
    // The sequences go on after this call returns, so they get a handle, which they can test,
    // rather than a reference to a volume that may be gone.
    const ka::Handle<ka::Object> piece(&volume);

    if (tag == "Jump") {
        if (Ground) {
            // Straight up, dropping any sideways speed; timeDelayJump then keeps the agent off for
            // 1.1 s. A bot already in the air gets no second push.
            set_velocity({0, 5, 0});
            start(timeDelayJump());
        }
    } else if (tag == "CheckJump") {
        timeDelay = 0;
        checkJump = true;
        start(timeDelayCheckjump(piece));
    } else if (tag == "PlatformJump1") {
        checkJump = true;
        stop_agent();
        start(timeDelayPlatformJump(piece));
    } else if (tag == "Run") {
        flags("1-00");
        release_agent();
        replan();
    } else if (tag == "PlatformJump") {
        checkJump = true;
        object().set_parent(&volume);
        stop_agent();
        // Both run side by side: one faces the landing point and hops after half a second, the
        // other moves the bot forward meanwhile.
        start(timeDelayPlatformJump(piece));
        start(TimeRunPlatformJump(piece));
    } else if (tag == "RaildVer") {
        if (Ground) {
            if (coin_flip() == 0) {
                release_agent();
            } else {
                stop_agent();
                // The next touch of a Ground piece clears Pause and releases the agent that was
                // stopped for this hop.
                Pause = true;
                flags("0010");
                set_velocity(coin_flip() == 1 ? ka::vec3(0, 5, 0) : hop(5));
            }
        }
    } else if (tag == "RePoint") {
        respawn();
    } else if (tag == "CheckPoint") {
        // Takes the bot's own position, not the volume's, so it comes back where it crossed.
        RePoint = transform().position();
    } else if (tag == "SetGround") {
        release_agent();
        if (!Finish) replan();
        flags("0000");
    } else if (tag == "Finish") {
        // The finish can be entered again, for instance after a bounce; the flag keeps the report
        // to one, and respawn and SetGround plan no more routes once it is set.
        if (!Finish) {
            report_finish();
            Finish = true;
        }
    } else if (tag == "CheckWin") {
        Checkwin = true;
        if (TargetManager::Instance && ai) {
            const ka::vec3 t = TargetManager::Instance->transform().position();
            // With the target at z = 50 the goal lies between z 49 and 51, at the target's height.
            // The x value is drawn around world zero, from -1.5 to 1.5, not around the target.
            ai->set_destination({random().range(-1.5f, 1.5f), t.y, random().range(t.z - 1, t.z + 1)});
            ai->calculate_path_now();
        }
        release_agent();
    } else if (tag == "Pause") {
        if (coin_flip() == 0) {
            stop_agent();
            flags("-100");
        } else if (Ground) {
            stop_agent();
            flags("0010");
            set_velocity(hop(5));
        }
    }

    if (tag == "Hinged") {
        replan();
    } else if (tag == "Stop") {
        stop_agent();
        // A run still in progress would drive the body again on its next frame, so both run
        // counters move on before the velocity is cleared.
        ++killRun;
        ++killRunPlatformJump;
        flags("-100");
        set_velocity(ka::vec3(0));
    }

    if (tag == "movetarget") {
        release_agent();
        if (ka::Object* landing = landing_point(volume); landing && ai) {
            ai->set_destination(landing->transform.position());
            ai->calculate_path_now();
        }
    }

    if (tag == "Hexagonal" && ai && !ai->is_stopped() && Ground) {
        release_agent();
        ai->set_destination(PickRandomPointHexxa());
        ai->calculate_path_now();
        // Clearing Ground and stopping the agent also sets up the landing: on_contact_begin looks
        // for this state on the next solid tile and then draws a new route.
        flags("0010");
        stop_agent();
        set_velocity(hop(5));
    }

    if (tag == "Fall") {
        timeDelay = 0;
        killSlideOut = killRun = killRunPlatformJump = killDelayCheckjump = killDelayPlatformJump = killDelayJump = 0;
        TxtAnim = "Spin";
        stop_agent();
        flags("0001");
    } else if (tag == "Death") {
        // Reported before the bot is switched off; the return keeps the checks below from starting
        // anything on an inactive object.
        report_death();
        object().set_active(false);
        return;
    }

    if (tag == "SlideBox") {
        // Set before the start, because slide leaves its loop as soon as it finds this false.
        timeoutSlideBox = true;
        start(TimeOutSlideBox(piece));
    } else if (tag == "SlideBoxFall") {
        killDelayCheckjump = -1;
        knock_down();
        timeoutSlideBox = true;
        start(TimeOutSlideBoxFall(piece));
    } else if (tag == "Start") {
        BoxStart = true;
    }

    if (tag == "EndGame") {
        stop_agent();
        BoxStart = false;
        TxtAnim = "Idle";
    } else if (tag == "Champion") {
        CheckChampion();
    } else if (tag == "dance") {
        if (Anim) Anim->set_trigger("Victory");
    }
}

void AI::on_trigger_stay(ka::Collider& other) {
    ka::Object& volume = other.object();
    const std::string& tag = volume.tag();
    if (tag == "movetarget") {
        release_agent();
        if (ka::Object* landing = landing_point(volume); landing && ai) {
            // Aimed anew on every call, so the route follows a landing point that moves.
            ai->set_destination(landing->transform.position());
            ai->calculate_path_now();
        }
    }
    if (tag == "PlatformJump1") {
        stop_agent();
        checkJump = true;
    } else if (tag == "PlatformJump") {
        timeDelay = 0;
        stop_agent();
        // Keeps Ground set and Jump and Fall clear, which timeDelayPlatformJump requires at the
        // moment it takes off.
        flags("1100");
        checkJump = true;
        if (object().parent() != &volume) object().set_parent(&volume);
    }
    if (tag == "Hinged") replan();
    if (tag == "SlideBox" || tag == "SlideBoxFall") {
        timeoutSlideBox = true;
        // Leaving one sliding floor puts the speed back to 4 even if the bot is already in the
        // next; repeating the 2 here corrects that.
        if (ai) ai->set_speed(kSlideAgentSpeed);
    }
}

void AI::on_trigger_exit(ka::Collider& other) {
    ka::Object& volume = other.object();
    const std::string& tag = volume.tag();
    if (tag == "Pause") {
        release_agent();
        flags("-000");
    } else if (tag == "PlatformJump1") {
        timeDelay = 0;
        checkJump = false;
    }
    if (tag == "PlatformJump") {
        timeDelay = 0;
        stop_agent();
        flags("1010");
        checkJump = false;
        object().set_parent(nullptr);
    }
    if (tag == "SlideBox" || tag == "SlideBoxFall") {
        if (ai) ai->set_speed(kAgentSpeed);
        timeoutSlideBox = false;
    } else if (tag == "CheckJump") {
        checkJump = false;
    } else if (tag == "Finish") {
        release_agent();
        replan();
    }
}

}  // namespace knockabout
