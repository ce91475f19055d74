// The bot's timed moves: straight runs, lining up and jumping, jump-pad hold, sliding-floor pushes and
// the tumble after a hit. Each keeps a token of its counter and stops once a newer event moved it.
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/body.hpp"
#include "game/bots/AI.hpp"

namespace knockabout {

// Moves the bot through timed actions written as coroutines, each advancing one step per frame.
// Apart from slide, every move raises its own counter on starting and keeps the result as its
// token; a later start, or another event that changes the counter, drops the older copy out of its
// loops and past its closing steps, so it does not undo the newer move. The clocks are members
// too, so two moves that count on the same one both advance it. While a move drives the body it
// stops the nav agent each frame, since other handlers may have released it in between.
ka::Sequence AI::TimeRun(ka::Handle<ka::Object> target) {
    const int token = ++killRun;
    timeRun = 0;
    const ka::Object* piece = target.get();
    const float run_time =
        piece && transform().position().z < piece->transform.position().z ? random().range(0.4f, 1.0f) : 0.4f;
    while (timeRun < run_time && killRun == token) {
        flags("-000");
        TxtAnim = "Run";
        timeFall += 1;
        stop_agent();
        timeRun += time().delta;
        run_step();
        co_await ka::next_frame();
    }
    if (killRun != token) co_return;
    flags("-100");
    halt();
    TxtAnim = "Idle";
}

ka::Sequence AI::TimeRunPlatformJump(ka::Handle<ka::Object> target) {
    const int token = ++killRunPlatformJump;
    timeRun = 0;
    Jump = false;
    TxtAnim = "Run";
    const ka::Object* piece = target.get();
    // Compares along x, where TimeRun compares along z. A bot at x = 3 with its piece at x = 5
    // runs for a random 0.5 to 1 s; one level with the piece or past it runs 0.5 s, the same span
    // as the line-up in timeDelayPlatformJump that is started beside it.
    const float run_time =
        piece && transform().position().x < piece->transform.position().x ? random().range(0.5f, 1.0f) : 0.5f;
    while (timeRun <= run_time && killRunPlatformJump == token) {
        stop_agent();
        timeRun += time().delta;
        run_step();
        co_await ka::next_frame();
    }
    if (killRunPlatformJump != token) co_return;
    flags("-100");
    halt();
    TxtAnim = "Idle";
}

// Works in stages: turn to the landing point and wait a second, keep facing it until the bot is
// well placed or time is up, then hop. A bot that has left the piece, or is in no state to hop,
// runs straight ahead for up to two seconds instead.
ka::Sequence AI::timeDelayCheckjump(ka::Handle<ka::Object> Obj) {
    const int token = ++killDelayCheckjump;
    stop_agent();
    const ka::Object* piece = Obj.get();
    // Kept as a handle because the landing point may be destroyed while the sequence is suspended;
    // it is tested again after each wait before use.
    ka::Handle<ka::Object> landing = piece ? landing_point(*piece) : nullptr;
    if (!landing.get()) co_return;
    const auto distance_to_landing = [&] { return glm::distance(transform().position(), landing->transform.position()); };
    float best = distance_to_landing();
    face(landing->transform.position());
    co_await ka::wait_seconds(1);
    timeCheckjump = 0;
    while (timeCheckjump < 5 && checkJump && killDelayCheckjump == token) {
        if (!landing.get()) co_return;
        const ka::vec3 l = landing->transform.position();
        const float d = distance_to_landing();
        // Equal distance counts as closing in, so a bot and a landing point that both stand still
        // leave the line-up after 4 s. A bot farther away than its best waits for the 5 s limit.
        if (d <= best) {
            // Still closing in after 4 s: stop lining up.
            if (timeCheckjump > 4) timeCheckjump = 10;
            if (d < best) best = d;
        }
        // Within half a unit sideways is close enough. The frame time is still added below, so at
        // 60 frames a second the loop ends with about 10.017, inside the 10.2 allowed for the hop.
        if (std::abs(transform().position().x - l.x) < 0.5f) timeCheckjump = 10;
        timeCheckjump += time().delta;
        if (Ground) {
            stop_agent();
            flags("1100");
        }
        face(l);
        co_await ka::next_frame();
    }
    bool clear_flags_while_running_out = false;
    if (checkJump && killDelayCheckjump == token) {
        // 10.2 admits a line-up that ended by setting the timer to 10, plus one long frame.
        if (!Fall && !Jump && timeCheckjump <= 10.2f && Ground && landing.get()) {
            stop_agent();
            flags("0010");
            face(landing->transform.position());
            if (Rig) Rig->move_to(transform().position() + transform().up() * 0.2f);
            else transform().translate(transform().up() * 0.2f);
            // Only the level part of the forward direction counts, and the upward speed is fixed:
            // a bot facing straight along x leaves at (2, 5, 0).
            const ka::vec3 v = transform().forward() * 2.f;
            set_velocity({v.x, 5, v.z});
            co_return;
        }
        // Still on the piece but unable to hop: the run-out clears Idle, Jump and Fall every
        // frame. A bot that had already left the piece keeps its flags as they are.
        clear_flags_while_running_out = true;
    }
    timeCheckjump = 0;
    while (timeCheckjump <= 2 && killDelayCheckjump == token) {
        if (clear_flags_while_running_out) flags("-000");
        TxtAnim = "Run";
        stop_agent();
        timeCheckjump += time().delta;
        run_step();
        co_await ka::next_frame();
    }
    if (killDelayCheckjump != token) co_return;
    halt();
    flags("-100");
}

// A shorter line-up: half a second of facing the landing point, then one hop if the bot is still
// grounded and neither falling nor jumping. The counter is raised before the landing point is
// looked up, so an older line-up ends even when this one finds none.
ka::Sequence AI::timeDelayPlatformJump(ka::Handle<ka::Object> Obj) {
    const int token = ++killDelayPlatformJump;
    const ka::Object* piece = Obj.get();
    ka::Handle<ka::Object> landing = piece ? landing_point(*piece) : nullptr;
    if (!landing.get()) co_return;
    face(landing->transform.position());
    timeCheckjump = 0;
    while (timeCheckjump < 0.5f && killDelayPlatformJump == token) {
        timeCheckjump += time().delta;
        if (Ground) {
            stop_agent();
            flags("1100");
        }
        if (!landing.get()) co_return;
        face(landing->transform.position());
        co_await ka::next_frame();
    }
    if (killDelayPlatformJump != token || Fall || Jump || !Ground || !landing.get()) co_return;
    stop_agent();
    flags("0010");
    TxtAnim = "Fall";
    face(landing->transform.position());
    const ka::vec3 v = transform().forward() * 2.5f;
    set_velocity({v.x, 5, v.z});
}

ka::Sequence AI::timeDelayJump() {
    killSlideOut = 0;
    const int token = ++killDelayJump;
    timeJump = 0;
    // The agent stays stopped for the whole hold, so that navigation does not steer the bot while
    // it is in the air.
    while (timeJump < 1.1f && killDelayJump == token) {
        stop_agent();
        flags("0010");
        timeJump += time().delta;
        co_await ka::next_frame();
    }
    if (killDelayJump != token) co_return;
    release_agent();
    flags("0100");
}

ka::Sequence AI::TimeOutSlideBox(ka::Handle<ka::Object> boxSlide) { return slide(boxSlide, kSlidePush); }

ka::Sequence AI::TimeOutSlideBoxFall(ka::Handle<ka::Object> boxSlide) { return slide(boxSlide, kSlideFallPush); }

ka::Sequence AI::slide(ka::Handle<ka::Object> boxSlide, float push) {
    // Ends a jump-pad hold that is still running; it would go on stopping the agent and setting
    // the Jump flag on the sliding floor.
    ++killDelayJump;
    const int token = killSlideOut;
    while (timeoutSlideBox && killSlideOut == token) {
        const ka::Object* box = boxSlide.get();
        if (!box) break;
        const ka::vec3 r = box->transform.right() * push;
        if (ai && !ai->is_stopped()) {
            // A running bot keeps steering; the floor carries it sideways meanwhile.
            ai->set_external_velocity(r);
        } else {
            // With the agent stopped the body takes the push itself, plus one unit forward, and
            // keeps its vertical speed so that a fall goes on. With right (1, 0, 0), push 4,
            // forward (0, 0, 1) and a fall of -3 the result is (4, -3, 1).
            const ka::vec3 f = transform().forward();
            set_velocity({r.x + f.x, velocity().y, r.z + f.z});
        }
        co_await ka::next_frame();
    }
    // Reached however the loop ends, also when the floor is gone; otherwise the agent would keep
    // the last push.
    if (ai) ai->set_external_velocity(ka::vec3(0));
}

// Lies for 2.5 s, rests idle for a random time up to 1 s, then either runs off a jump piece or
// goes back to navigation. timeFall is set back to zero for each phase.
ka::Sequence AI::TimeDelayFall() {
    const int token = ++killDelayFall;
    timeFall = 0;
    while (timeFall < 2.5f && killDelayFall == token) {
        ++killRun;  // no straight run survives a tumble
        stop_agent();
        flags("0001");
        timeFall += time().delta;
        co_await ka::next_frame();
    }
    timeFall = 0;
    const float rest = random().range(0.f, 1.f);
    while (timeFall < rest && killDelayFall == token) {
        flags("1100");
        ++killRun;
        stop_agent();
        timeFall += time().delta;
        co_await ka::next_frame();
    }
    if (killDelayFall != token) co_return;
    if (checkJump) {
        // Lying on a jump-preparation piece: run off it rather than stand there.
        timeFall = 0;
        while (timeFall < 2 && checkJump && killDelayFall == token) {
            TxtAnim = "Run";
            stop_agent();
            run_step();
            timeFall += time().delta;
            co_await ka::next_frame();
        }
        if (killDelayFall != token) co_return;
        flags("-100");
        halt();
    } else if (!Finish) {
        // A bot that has finished skips this, so a late tumble does not send it back onto the
        // course.
        release_agent();
        replan();
    }
}

}  // namespace knockabout
