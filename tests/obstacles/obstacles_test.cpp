// Course pieces: scale pulses, flipping platforms, moving platforms, carriers and the target marker.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/render/animator.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/obstacles/Bumpermanager.hpp"
#include "game/obstacles/FlippingController.hpp"
#include "game/obstacles/MovePlatform.hpp"
#include "game/obstacles/TargetManager.hpp"
#include "game/obstacles/Trampoline.hpp"
#include "game/obstacles/UianimChracter.hpp"
#include "game/obstacles/carriers.hpp"

using namespace knockabout;

namespace {
// At 60 frames a second, the 0.2 s used for the scale pulses is 12 frames.
constexpr float kFrame = 1.f / 60.f;

// Steps a bare world with tweens installed but no physics, so nothing collides by itself: each
// test calls the contact and trigger handlers by hand, and run() only lets time pass. The fixed
// seed makes random choices repeat from run to run.
class Course : public testing::Test {
protected:
    ka::World world{7};
    void SetUp() override { ka::install_tweens(world); }
    // The object is not yet brought to life, so a test can add components and fill in their fields
    // first.
    ka::Object& piece(const char* name, ka::vec3 at = ka::vec3(0)) {
        ka::Object& o = world.create(name);
        o.transform.set_position(at);
        return o;
    }
    // Comes to life at once and carries just a tag, with no body or collider; the tag is what
    // tells one runner from another.
    ka::Object& runner(const char* tag) {
        ka::Object& o = world.create(std::string("runner-") + tag);
        o.set_tag(tag);
        world.bring_to_life(o);
        return o;
    }
    void run(float seconds) {
        // The added half rounds to the nearest frame, so a quotient landing just under a whole
        // number does not lose a frame to the cast.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.step(kFrame);
    }
    static ka::Contact touch(ka::Object& other) { return ka::Contact{&other}; }
};
}  // namespace

TEST_F(Course, ABumperPulsesToItsPeakAndBackWhenARunnerTouchesIt) {
    ka::Object& bumper = piece("bumper");
    auto& b = bumper.add<Bumpermanager>();
    b.startScale = 1;
    b.endScale = 1.5f;
    world.bring_to_life(bumper);
    b.on_contact_begin(touch(runner("Sign")));  // not a runner: nothing
    run(0.1f);
    EXPECT_FLOAT_EQ(bumper.transform.local_scale().x, 1);

    b.on_contact_begin(touch(runner("Human")));
    run(0.2f);  // the out-back tween reaches the peak after 0.2 s
    EXPECT_NEAR(bumper.transform.local_scale().x, 1.5f, 1e-3);
    run(0.25f);  // and is back at rest 0.2 s later
    EXPECT_NEAR(bumper.transform.local_scale().x, 1, 1e-3);
}

TEST_F(Course, ATrampolinePulsesToOnePointTwo) {
    ka::Object& t = piece("trampoline");
    auto& tr = t.add<Trampoline>();
    world.bring_to_life(t);
    tr.on_contact_begin(touch(runner("Player")));
    run(0.2f);
    EXPECT_NEAR(t.transform.local_scale().x, 1.2f, 1e-3);
}

TEST_F(Course, AFlippingPlatformStepsMinusHalfMinusQuarterOrPlusQuarterEquallyOften) {
    ka::Object& p = piece("flipper");
    auto& f = p.add<FlippingController>();
    world.bring_to_life(p);
    std::map<int, int> seen;
    // Draws straight from lookro() without stepping the world, so no turn has to finish between
    // draws.
    for (int i = 0; i < 3000; ++i) ++seen[f.lookro()];
    // Checked before the loop below, because seen[step] would itself insert a missing step with a
    // count of zero.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.count(0), 0u);
    EXPECT_EQ(seen.count(2), 0u);
    // A fair three-way draw gives 1000 each with a standard deviation of about 26, so 120 leaves
    // more than four deviations of room.
    for (int step : {-2, -1, 1}) EXPECT_NEAR(seen[step], 1000, 120) << step;
}

TEST_F(Course, AFlippingPlatformTurnsAboutZThenRests) {
    ka::Object& p = piece("flipper");
    auto& f = p.add<FlippingController>();
    world.bring_to_life(p);
    // The target is read after one frame, once the first turn has been picked.
    world.step(kFrame);
    const float first_target = ka::to_euler_degrees(f.target).z;
    // Any whole number of quarter turns leaves no remainder, whichever way it goes: fmod of -90 or
    // 90 by 90 is 0.
    EXPECT_NEAR(std::fmod(first_target, 90.f), 0, 1e-2);
    run(3.0f);  // the 3 s out-back turn lands on the target
    EXPECT_NEAR(ka::to_euler_degrees(p.transform.rotation()).z, first_target, 0.5f);
    EXPECT_NEAR(p.transform.euler().x, 0, 1e-3);
    EXPECT_NEAR(p.transform.euler().y, 0, 1e-3);
    // In all 1 + 180 + 114 = 295 frames, about 4.92 s, have passed, just short of the 5 s at which
    // the next turn could begin.
    run(1.9f);  // the rest is at least 2 s: still where it landed
    EXPECT_NEAR(ka::to_euler_degrees(p.transform.rotation()).z, first_target, 0.5f);
}

TEST_F(Course, AMovingPlatformShuttlesBetweenItsEndsAtItsSpeed) {
    ka::Object& a = piece("A", {0, 0, 0});
    ka::Object& b = piece("B", {0, 0, 3});
    ka::Object& p = piece("platform", {0, 0, 0});
    auto& m = p.add<MovePlatform>();
    m.A = &a;
    m.B = &b;
    m.Speed = 1.5f;
    for (auto* o : {&a, &b, &p}) world.bring_to_life(*o);
    world.step(kFrame);
    // Standing on A: whichever end the coin flip chose, it is heading for B within a frame.
    EXPECT_EQ(m.Target, &b);
    // Measured from here rather than from 0, since the platform may already have moved in the
    // first frame.
    const float z0 = p.transform.position().z;
    run(1.0f);
    EXPECT_NEAR(p.transform.position().z - z0, 1.5f, 0.03f);  // 1.5 m in a second
    // By now 2.2 s at 1.5 m/s make 3.3 m of travel, more than the 3 m between the ends, so the
    // turn at B has happened.
    run(1.2f);  // at B, never past it, and heading back
    EXPECT_LE(p.transform.position().z, 3.0f + 1e-4f);
    EXPECT_EQ(m.Target, &a);
}

TEST_F(Course, AMovingPlatformMissingAnEndPointLogsAndStaysStill) {
    ka::Object& a = piece("A", {0, 0, 3});
    for (bool keep_a : {true, false}) {
        ka::Object& p = piece("platform", {0, 0, 0});
        auto& m = p.add<MovePlatform>();
        if (keep_a) m.A = &a;  // B missing; then both
        // Made before the platform comes to life, so a message from that moment on is caught, and
        // made anew in each pass, so the first pass's message cannot satisfy the second.
        ka::LogCapture log;
        world.bring_to_life(a);
        world.bring_to_life(p);
        run(1.0f);
        EXPECT_TRUE(log.contains("needs its two end points")) << keep_a;
        EXPECT_EQ(p.transform.position(), ka::vec3(0)) << keep_a;
        world.destroy(p);
    }
}

TEST_F(Course, ACarrierHoldsRunnersWhileTheyTouchAndTheChampionBoxKeepsThem) {
    ka::Object& carrier = piece("carrier", {5, 0, 0});
    auto& c = carrier.add<ParentManager>();
    ka::Object& other_carrier = piece("carrier2", {-5, 0, 0});
    auto& c2 = other_carrier.add<ParentManager>();
    ka::Object& box = piece("box");
    auto& champion = box.add<ChampionBox>();
    for (auto* o : {&carrier, &other_carrier, &box}) world.bring_to_life(*o);
    ka::Object& bot = runner("Human");
    // Directly above the carrier at x = 5, so its local x becomes 0 once held; keeping 5 as the
    // local value would put it at 10 in the world.
    bot.transform.set_position({5, 1, 0});

    c.on_contact_begin(touch(bot));
    EXPECT_EQ(bot.parent(), &carrier);
    EXPECT_NEAR(bot.transform.position().x, 5, 1e-4);  // keeps its world position
    // The second carrier gets no begin call, so this shows that a continuing contact alone is
    // enough to take the bot over from the first.
    c2.on_contact_stay(touch(bot));  // the last carrier to touch it wins
    EXPECT_EQ(bot.parent(), &other_carrier);
    c2.on_contact_end(touch(bot));
    EXPECT_EQ(bot.parent(), nullptr);

    ka::Object& crate = runner("Untagged");
    // The box takes even an untagged object, so holding here does not depend on a racer's tag.
    champion.on_contact_begin(touch(crate));
    EXPECT_EQ(crate.parent(), &box);
}

TEST_F(Course, TheFirstTargetMarkerStaysUntilItIsDestroyed) {
    ka::Object& first = piece("first");
    auto& t1 = first.add<TargetManager>();
    world.bring_to_life(first);
    // Comes to life while the first marker still holds Instance, and must not replace it.
    ka::Object& second = piece("second");
    second.add<TargetManager>();
    world.bring_to_life(second);
    EXPECT_EQ(TargetManager::Instance, &t1);
    world.destroy(first);
    world.step(kFrame);
    // The second marker is still alive here, yet it does not inherit the place: Instance is simply
    // cleared.
    EXPECT_EQ(TargetManager::Instance, nullptr);
    world.destroy(second);
    world.step(kFrame);
}

TEST_F(Course, ADisplayCharacterRunsAndIdlesAtItsVolumes) {
    ka::Object& figure = piece("figure");
    auto& anim = figure.add<ka::Animator>();
    auto& ui = figure.add<UianimChracter>();
    world.bring_to_life(figure);
    ka::Object& run = piece("run");
    run.set_tag("RunUI");
    auto& run_volume = run.add<ka::BoxCollider>();
    ka::Object& idle = piece("idle");
    idle.set_tag("IdleUI");
    auto& idle_volume = idle.add<ka::BoxCollider>();
    // The handler is called directly with a collider whose object carries the tag; the volumes are
    // never brought to life. The state name is read with no step in between, so the change has to
    // happen within the call.
    ui.on_trigger_enter(run_volume);
    EXPECT_EQ(anim.current_state_name(), "Run");
    ui.on_trigger_enter(idle_volume);
    EXPECT_EQ(anim.current_state_name(), "Idle");
}
