// Particle effects emit, move and die in game time, the same way for the same seed.
#include <gtest/gtest.h>

#include "engine/render/draw_gather.hpp"
#include "engine/render/particle_effect.hpp"
#include "fixture.hpp"

namespace ka {
namespace {

// Runs particle effects frame by frame in small worlds and checks their life cycle: play starts
// emission, stop ends it, and an effect counts as playing until its last particle is gone. The
// helper builds an effect on a new object and brings it to life, but leaves play to the test. The
// returned reference belongs to the world passed in, so that world must outlive it. Sixty frames
// make one second, and randomness comes from each world's seed. The last test checks which
// gatherer picks up an effect, the world's or the interface's.
ParticleEffect& make_effect(test::RenderWorld& w, const char* preset, int variant = 0) {
    Object& o = w.world.create("Fx");
    auto& fx = o.add<ParticleEffect>();
    // The parsed kind is dereferenced unchecked, so the name must be one that parse_particle_kind
    // knows.
    fx.set_preset(*parse_particle_kind(preset), variant);
    w.world.bring_to_life(o);
    return fx;
}

TEST(Particles, SameSeedSameParticles) {
    test::RenderWorld a(42), b(42);
    auto& fa = make_effect(a, "explosion");
    auto& fb = make_effect(b, "explosion");
    fa.play();
    fb.play();
    a.frames(10);
    b.frames(10);
    ASSERT_EQ(fa.particles().size(), fb.particles().size());
    // Two empty lists would also match, so there must be something to compare.
    ASSERT_FALSE(fa.particles().empty());
    for (std::size_t i = 0; i < fa.particles().size(); ++i)
        EXPECT_EQ(fa.particles()[i].position, fb.particles()[i].position) << i;

    test::RenderWorld c(43);
    auto& fc = make_effect(c, "explosion");
    fc.play();
    c.frames(10);
    // Another seed must move even the first particle; otherwise the match above could come from
    // effects that ignore the seed.
    EXPECT_NE(fc.particles().front().position, fa.particles().front().position);
}

TEST(Particles, ExplosionBurstsOnceAndFinishes) {
    test::RenderWorld w;
    auto& fx = make_effect(w, "explosion");
    EXPECT_FALSE(fx.is_playing());
    fx.play();
    // The whole burst appears inside play itself, before any frame has run.
    EXPECT_EQ(static_cast<int>(fx.particles().size()), fx.preset().burst);
    w.frames(30);  // half a second: the blast is still there but no longer growing
    // Emission is over, but the effect goes on playing while particles are alive. A pool that
    // takes it back must wait for is_playing, not is_emitting.
    EXPECT_TRUE(fx.is_playing());
    EXPECT_FALSE(fx.is_emitting());
    // 30 + 31 = 61 frames, one more than a full second, so rounding in the frame times cannot
    // leave a particle alive.
    w.frames(31);  // after one second every particle has lived out its life
    EXPECT_TRUE(fx.particles().empty());
    EXPECT_FALSE(fx.is_playing());
    fx.play();  // a pooled bomb plays the same effect again
    EXPECT_TRUE(fx.is_playing());
}

TEST(Particles, SmokeTrailEmitsOnlyWhileItsEmitterMoves) {
    test::RenderWorld w;
    auto& fx = make_effect(w, "smoke_trail", 2);
    fx.play();
    w.frames(30);
    EXPECT_TRUE(fx.particles().empty());  // standing still leaves no trail
    for (int i = 0; i < 30; ++i) {
        // Thirty steps of 0.1 m make 3 m in half a second, so the six puffs required below are two
        // for each metre.
        fx.transform().translate({0, 0, 0.1f});  // 6 m/s
        w.frames(1);
    }
    ASSERT_GE(fx.particles().size(), 6u);  // a few puffs for each metre of the last half second
    // the puffs stay where they were left: spread out behind the emitter
    float nearest = 1e9f, farthest = 0;
    for (const Particle& p : fx.particles()) {
        // The emitter moves along +z, so a puff left behind gives a positive distance.
        const float behind = fx.transform().position().z - p.position.z;
        nearest = std::min(nearest, behind);
        farthest = std::max(farthest, behind);
    }
    // Puffs that rode along with the emitter would stay bunched together; left in world space,
    // they spread over more than half of the 3 m path.
    EXPECT_GT(farthest - nearest, 1.5f);
    fx.stop();
    // Stopping only ends emission; the puffs already out get a second to fade.
    w.frames(60);
    EXPECT_FALSE(fx.is_playing());
}

TEST(Particles, MuzzleSmokeRunsUntilStoppedAndConfettiFalls) {
    test::RenderWorld w;
    auto& smoke = make_effect(w, "muzzle_smoke");
    smoke.play();
    w.frames(120);
    // Two seconds in, it still emits: unlike the explosion, this preset has no end of its own.
    EXPECT_TRUE(smoke.is_emitting());
    smoke.stop();
    w.frames(90);
    EXPECT_FALSE(smoke.is_playing());

    auto& confetti = make_effect(w, "confetti");
    confetti.play();
    w.frames(150);
    // Starting from zero means that an empty list, or confetti that only rises, fails the check.
    float lowest_speed = 0;
    for (const Particle& p : confetti.particles()) lowest_speed = std::min(lowest_speed, p.velocity.y);
    EXPECT_LT(lowest_speed, -0.5f);
    EXPECT_LE(static_cast<int>(confetti.particles().size()), confetti.preset().max_particles);
}

TEST(Particles, TrailVariantsLookDifferent) {
    ASSERT_GE(smoke_trail_variant_count(), 8);
    for (int i = 0; i < smoke_trail_variant_count(); ++i)
        for (int j = i + 1; j < smoke_trail_variant_count(); ++j) {
            const auto a = particle_preset(ParticleKind::SmokeTrail, i), b = particle_preset(ParticleKind::SmokeTrail, j);
            EXPECT_TRUE(a.shape != b.shape || a.start_colors.front() != b.start_colors.front()) << i << " and " << j;
        }
}

TEST(Particles, DeactivationClearsAndPlayOnCreateReplays) {
    test::RenderWorld w;
    w.load(R"({"objects": [{"name": "Boom", "components": [{"type": "ParticleEffect", "preset": "explosion",
                                                              "play_on_create": true}]}]})");
    Object& boom = *w.world.find("Boom");
    auto& fx = *boom.get<ParticleEffect>();
    // Nothing called play here; play_on_create did it while the scene loaded.
    EXPECT_TRUE(fx.is_playing());
    boom.set_active(false);
    EXPECT_TRUE(fx.particles().empty());
    // Ninety frames outlast the explosion's one second, so what plays afterwards must be a new
    // start and not the old burst resumed.
    w.frames(90);
    boom.set_active(true);
    EXPECT_TRUE(fx.is_playing());
}

TEST(Particles, EffectsInsideTheInterfaceAreDrawnThereNotInTheWorld) {
    test::RenderWorld w;
    Object& showcase = w.world.create("Showcase");
    showcase.transform.set_position({500, 300, 0});  // canvas units
    // The scale of 100 would make particles a hundred times too large if it stayed in the gathered
    // sizes.
    showcase.transform.set_local_scale(vec3{100});
    Object& preview = w.world.create("Trail", &showcase);
    auto& fx = preview.add<ParticleEffect>();
    fx.set_preset(ParticleKind::Explosion);
    Object& field = w.world.create("Field");
    auto& boom = field.add<ParticleEffect>();
    boom.set_preset(ParticleKind::Explosion);
    w.world.bring_to_life(showcase);
    w.world.bring_to_life(field);
    fx.play();
    boom.play();

    // Only the root is listed, yet the effect sits on its child, so the world gatherer has to skip
    // everything beneath a listed object.
    const std::unordered_set<const Object*> in_ui{&showcase};
    std::vector<ParticleInstance> world_particles, ui_particles;
    gather_particles(w.world, in_ui, world_particles);
    // Both effects use the same preset, so a leak from the interface would show as extra particles
    // here.
    EXPECT_EQ(world_particles.size(), boom.particles().size());
    gather_particles_under(showcase, ui_particles);
    ASSERT_EQ(ui_particles.size(), fx.particles().size());
    // in the showcase's own space: back near its origin and at the size the effect has unscaled
    EXPECT_LT(glm::length(vec3(ui_particles.front().position_size)), 1.f);
    // w holds the size. The two bursts are separate, so their sizes need only agree within 0.6,
    // far less than a leftover factor of 100.
    EXPECT_NEAR(ui_particles.front().position_size.w, boom.particles().front().size(), 0.6f);
}

}  // namespace
}  // namespace ka
