// The bot's fields, its start-up, the every-frame choice between running and standing, way-points and
// the small moves the reactions and sequences share.
#include "game/bots/AI.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/body.hpp"
#include "engine/render/animator.hpp"
#include "engine/ui/label3d.hpp"
#include "game/obstacles/CheckJump.hpp"
#include "game/obstacles/TargetManager.hpp"
#include "game/profile/profile.hpp"
#include "game/race/CanvasGamePlayManager.hpp"

namespace knockabout {

// Once BoxStart is set, on_frame chooses between running and standing by whether the NavAgent is
// stopped. A running bot replans when its path ends; a standing one is described by Idle, Fall and
// Jump, tested in that order. Reactions stop the agent and set these flags together, and wake_up
// releases it and replans once its conditions hold. The choice ends up in TxtAnim, which reaches
// the animator only when it changes.
void AI::bind(ka::Binding& b) {
    b.field("radius", radius);
    b.field("Rig", Rig);
    b.field("Anim", Anim);
    b.field("Character", Character);
    b.field("Name", Name);
    b.field("Heath", Heath);
}

void AI::on_create() {
    BoxStart = Ground = Finish = Pause = Checkwin = timeoutSlideBox = false;
    timeDelay = 0;
    killSlideOut = killRun = killRunPlatformJump = killDelayCheckjump = killDelayPlatformJump = killDelayJump = 0;
    radius = static_cast<float>(random().range(5, 15));
    ai = object().get<ka::NavAgent>();
    if (ai) ai->set_speed(kAgentSpeed);
    else ka::log::error(object().path() + ": a bot needs a NavAgent on its object");
    Speed = kRunSpeed;
}

void AI::on_start() {
    // The character model gives itself its animator when it is created, after the bot's fields were read.
    if (!Anim && Character) Anim = Character->get_in_children<ka::Animator>();
    // PointAI keeps the spawn position; its height later serves as the threshold in
    // PickRandomPoint.
    PointAI = RePoint = transform().position();
    TxtAnim = "Idle";
}

void AI::on_frame() {
    turn_heath();
    if (BoxStart) {
        if (Character) {
            // Pins the model to the bot's origin and heading each frame, so it cannot drift away
            // from the object that navigates.
            Character->transform.set_local_position(ka::vec3(0));
            Character->transform.set_rotation(transform().rotation());
        }
        if (ai && !ai->is_stopped()) {
            // Cleared while the agent runs, so the next stand starts its wait from zero.
            timeDelay = 0;
            if (Finish) {
                if (ai->reached_end_of_path()) {
                    stop_agent();
                    flags("-100");
                    TxtAnim = "Idle";
                } else {
                    TxtAnim = "Run";
                }
            } else {
                // While a path is still being computed the bot waits for it; replanning then would
                // discard the request.
                if (!ai->path_pending() && (ai->reached_end_of_path() || !ai->has_path())) replan();
                TxtAnim = "Run";
            }
        } else if (Idle) {
            TxtAnim = "Idle";
            timeDelay += time().delta;
            // timeDelay is not cleared here: if wake_up's conditions fail, it is tried again every
            // frame until the agent is released.
            if (timeDelay >= kIdleWakeUp) wake_up();
        } else if (Fall) {
            // No timer runs in this state, so on_frame does not wake a fallen bot.
            TxtAnim = "Spin";
        } else if (Jump) {
            TxtAnim = "Fall";
            timeDelay += time().delta;
            if (timeDelay >= kAirborneWakeUp) wake_up();
        }
    }
    if (TxtAnim != AnimCheck) {
        AnimCheck = TxtAnim;
        if (Anim) Anim->set_trigger(TxtAnim);
    }
}

void AI::wake_up() {
    // On the final stretch neither Ground nor checkJump matters; only having finished keeps the
    // bot standing.
    if (Checkwin) {
        if (!Finish) {
            release_agent();
            replan();
        }
    } else if (!checkJump && Ground) {
        release_agent();
        replan();
    }
}

void AI::turn_heath() {
    if (!Heath) return;
    ka::Object* main = camera_.get();
    // The camera is looked up again whenever the cached one is gone.
    if (!main) {
        main = world().find_with_tag("MainCamera");
        camera_ = main;
    }
    if (main) Heath->transform.set_rotation(ka::look_rotation(-main->transform.forward()));
}

ka::vec3 AI::draw_offset() { return random().inside_unit_sphere() * radius; }

ka::vec3 AI::PickRandomPoint() {
    if (!BoxStart) {
        TxtAnim = "idle";
        return transform().position();
    }
    if (Checkwin) {
        if (!TargetManager::Instance) {
            ka::log::error(object().path() + ": the map has no TargetManager for the final way-points");
            return agent_position();
        }
        const ka::vec3 t = TargetManager::Instance->transform().position();
        // A target at (10, 2, 50) gives x from 7 to 13, z from 48 to 52 and a height of 2.
        return {random().range(t.x - 3, t.x + 3), t.y, random().range(t.z - 2, t.z + 2)};
    }
    for (int draw = 0; draw < kMaxForwardDraws; ++draw) {
        const ka::vec3 offset = draw_offset();
        // The draw's z is compared with the spawn height. At height 1 and radius 10, draws with z
        // of 1 or more pass; at height 20 none can, since an offset is never longer than the
        // radius. The bounded loop keeps that case from hanging.
        if (offset.z >= PointAI.y) return agent_position() + ka::vec3(offset.x, 0, offset.z);
    }
    if (!reported_stuck_draw_) {
        reported_stuck_draw_ = true;
        ka::log::error(object().path() + ": spawned higher than its wandering radius, it finds no way-point ahead");
    }
    return agent_position();
}

ka::vec3 AI::PickRandomPointHexxa() {
    // Unlike PickRandomPoint, this takes the first draw in whatever direction it points.
    const ka::vec3 offset = draw_offset();
    return agent_position() + ka::vec3(offset.x, 0, offset.z);
}

void AI::CheckChampion() { Profile::of(world()).set(keys::Champion(0), IndexHuman); }

void AI::flags(const char (&gijf)[5]) {
    // The order matches the string's characters: '-' keeps a flag, '1' sets it, anything else
    // clears it. "-001" leaves Ground alone, clears Idle and Jump and sets Fall. The array
    // parameter makes a literal of another length a compile error.
    bool* const targets[4] = {&Ground, &Idle, &Jump, &Fall};
    for (int i = 0; i < 4; ++i)
        if (gijf[i] != '-') *targets[i] = gijf[i] == '1';
}

void AI::stop_agent() {
    if (ai) ai->set_stopped(true);
}

void AI::release_agent() {
    if (ai) ai->set_stopped(false);
}

void AI::replan() {
    if (!ai) return;
    ai->set_destination(PickRandomPoint());
    ai->calculate_path_now();
}

ka::vec3 AI::agent_position() const { return ai ? ai->position() : transform().position(); }

void AI::set_velocity(ka::vec3 v) {
    if (Rig) Rig->set_velocity(v);
}

ka::vec3 AI::velocity() const { return Rig ? Rig->velocity() : ka::vec3(0); }

void AI::run_step() {
    const ka::vec3 f = transform().forward();
    // The vertical speed is carried over, so running does not cancel a fall or a jump.
    set_velocity({f.x * Speed, velocity().y, f.z * Speed});
}

void AI::halt() { set_velocity({0, velocity().y, 0}); }

void AI::face(ka::vec3 p) {
    const ka::vec3 here = transform().position();
    // Height is left out, so the bot turns level even toward a point above or below it.
    const ka::vec3 way(p.x - here.x, 0, p.z - here.z);
    // Standing on the point itself gives no direction: the facing stays.
    if (glm::length(way) < 1e-6f) return;
    const ka::quat rotation = ka::look_rotation(way);
    transform().set_rotation(rotation);
    if (Rig) Rig->set_rotation(rotation);
}

ka::Object* AI::landing_point(const ka::Object& piece) const {
    const auto* marker = piece.get<CheckJump>();
    if (!marker || !marker->TargetOject) {
        ka::log::error(piece.path() + ": a jump piece without a CheckJump landing point");
        // Callers must handle nullptr, which means the piece has no usable landing point.
        return nullptr;
    }
    return marker->TargetOject;
}

ka::vec3 AI::push_away_from(const ka::Object& piece) const {
    const ka::vec3 away = transform().position() - piece.transform.position();
    // Normalizing a zero vector would give NaN, so a bot exactly at the piece's position is pushed
    // backward instead.
    const ka::vec3 d = glm::length(away) > 1e-6f ? glm::normalize(away) : -transform().forward();
    return {d.x * kPushAway, kPushUp, d.z * kPushAway};
}

ka::vec3 AI::hop(float h) const {
    const ka::vec3 v = transform().forward() * 2.f;
    return {v.x, h, v.z};
}

int AI::coin_flip() { return random().range(0, 2); }

void AI::knock_down() {
    stop_agent();
    // on_frame tests Idle before Fall, so Idle has to be cleared for the spin to show.
    flags("-001");
    start(TimeDelayFall());
}

void AI::report_finish() {
    if (auto* referee = CanvasGamePlayManager::Instance) referee->FinishLine(IndexHuman);
    else ka::log::error(object().path() + ": crossed the finish on a map without a referee");
}

void AI::report_death() {
    if (auto* referee = CanvasGamePlayManager::Instance) referee->Death(IndexHuman);
    else ka::log::error(object().path() + ": eliminated on a map without a referee");
}

}  // namespace knockabout
