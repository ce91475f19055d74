// What the bot does when a solid course piece touches it: floors, hammers, rails, the flipping bridge,
// trampolines, jump platforms it rides and hexagon tiles.
#include "engine/core/world.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/body.hpp"
#include "game/bots/AI.hpp"

namespace knockabout {

// Turns touches of solid pieces into changes of the flags, the nav agent and the body's velocity,
// chosen by the tag of the touched object. The begin call gives the one-time reaction, the stay
// call asserts the lasting state again while the touch goes on, and the end call takes back the
// parent and the ground state. Ground and checkJump, set here, are what the jump sequences test
// before they take off.
void AI::on_contact_begin(const ka::Contact& c) {
    if (!c.other) return;
    ka::Object& touched = *c.other;
    const std::string& tag = touched.tag();

    if (tag == "Ground") {
        if (Checkwin && !checkJump) replan();
        if (!checkJump && ai && ai->is_stopped()) {
            ai->set_destination(PickRandomPoint());
            release_agent();
        }
        if (Pause) {
            release_agent();
            Pause = false;
        }
    }

    if (tag == "spinnyHammer") {
        // A line-up's token comes from its own increment and is never -1, so this ends a running
        // one at its next test.
        killDelayCheckjump = -1;
        knock_down();
        set_velocity(push_away_from(touched));
    } else if (tag == "RaildVer" && Ground) {
        timeDelay = 0;
        if (coin_flip() == 0) {
            knock_down();
            set_velocity(push_away_from(touched));
        } else {
            Pause = true;
            flags("0010");
            stop_agent();
            set_velocity(hop(4));
        }
    } else if (tag == "Balance") {
        replan();
        flags("1-00");
        TxtAnim = "";
        release_agent();
    } else if (tag == "Trampoline") {
        flags("-010");
        stop_agent();
        if (ka::Object* landing = landing_point(touched)) face(landing->transform.position());
        const ka::vec3 v = transform().forward() * 1.5f;
        set_velocity({v.x, 10, v.z});
    }

    if (tag == "CheckJump") {
        Ground = true;
        object().set_parent(&touched);
        if (!Fall) start(TimeRun(&touched));
    }

    if (tag == "Hexagonal") {
        // Ground has to be read before it is set below: the new route is drawn on landing only,
        // not for each further tile touched while grounded.
        if (ai && ai->is_stopped() && !Ground && !Finish) {
            release_agent();
            ai->set_destination(PickRandomPointHexxa());
            ai->calculate_path_now();
        }
        Ground = true;
    }
}

void AI::on_contact_stay(const ka::Contact& c) {
    if (!c.other) return;
    ka::Object& touched = *c.other;
    const std::string& tag = touched.tag();
    if (tag == "Ground") {
        // A rail can set Pause while the floor touch goes on, with no new begin call to clear it.
        if (Pause) {
            release_agent();
            Pause = false;
        }
        Ground = true;
    }
    if (tag == "spinnyHammer") {
        set_velocity(push_away_from(touched));
    } else if (tag == "CheckJump") {
        checkJump = true;
        Ground = true;
        if (object().parent() != &touched) object().set_parent(&touched);
    }
    if (tag == "Hexagonal") Ground = true;
}

void AI::on_contact_end(const ka::Contact& c) {
    if (!c.other) return;
    const std::string& tag = c.other->tag();
    if (tag == "CheckJump") {
        checkJump = false;
        // Past the limit of each loop that counts on timeCheckjump (5, 2 and 0.5 s), so whichever
        // is counting ends.
        timeCheckjump = 10;
        Ground = false;
        object().set_parent(nullptr);
    }
    if (tag == "Hexagonal") Ground = false;
}

}  // namespace knockabout
