// Emitting, moving and ageing particles.
#include "engine/render/particle_effect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace ka {

// Simulates a particle effect on the CPU. on_create turns the preset name into preset_, play()
// resets the emission counters and releases the burst, and on_frame hands the frame time to
// advance, which moves and expires the live particles before emitting the newly owed ones. kind_
// gates play(), so nothing is emitted until a known preset is set. particles_ stays ordered oldest
// first, because emit appends at the back and expiry keeps the order. Size and colour are not
// stored per frame but worked out from age when asked for.
float Particle::size() const {
    const float t = std::clamp(age / life, 0.f, 1.f);
    return size_start + (size_end - size_start) * t;
}

// The tint multiplies the starting colour instead of replacing it. A start alpha of 0.9 with an
// end tint alpha of 0 gives 0.45 at half life and 0 at the end.
Color Particle::current_color(const Color& end_tint) const {
    const float t = std::clamp(age / life, 0.f, 1.f);
    auto mix = [t](float a, float b) { return a + (a * b - a) * t; };
    return {mix(color.r, end_tint.r), mix(color.g, end_tint.g), mix(color.b, end_tint.b), mix(color.a, end_tint.a)};
}

void ParticleEffect::bind(Binding& b) {
    b.field("preset", preset_name_);
    b.field("variant", variant_);
    b.field("play_on_create", play_on_create);
    b.operation("Play", [this](const OpArg&) { play(); });
    b.operation("Stop", [this](const OpArg&) { stop(); });
}

void ParticleEffect::on_create() {
    // Each effect draws from its own stream, seeded from the world's, so an effect never changes
    // what the game's later draws give while the run stays repeatable for a seed.
    random_.reseed(world().random().next_u64());
    // With an unknown name kind_ stays empty, which makes play() return early, so the component
    // does nothing until set_preset is called.
    kind_ = parse_particle_kind(preset_name_);
    if (!kind_) {
        log::error(object().path() + ": ParticleEffect has unknown preset \"" + preset_name_ + "\"; it stays empty");
        return;
    }
    if (*kind_ == ParticleKind::SmokeTrail && (variant_ < 0 || variant_ >= smoke_trail_variant_count()))
        log::error(object().path() + ": smoke trail variant " + std::to_string(variant_) + " does not exist; using " +
                   std::to_string(((variant_ % smoke_trail_variant_count()) + smoke_trail_variant_count()) %
                                  smoke_trail_variant_count()));
    // The double modulo also wraps negative numbers, for which C++ % gives a negative result: with
    // 10 variants, 12 becomes 2 and -1 becomes 9.
    variant_ = ((variant_ % smoke_trail_variant_count()) + smoke_trail_variant_count()) % smoke_trail_variant_count();
    preset_ = particle_preset(*kind_, variant_);
}

void ParticleEffect::on_enable() {
    if (play_on_create) play();
}

// Live particles vanish at once here, unlike with stop(). Forgetting the position keeps a move
// made while disabled from counting as distance travelled.
void ParticleEffect::on_disable() {
    emitting_ = false;
    particles_.clear();
    last_position_.reset();
}

// Leaves emission state and live particles alone. Those keep the colour, size and spin they were
// born with, but take the new gravity and drag from the next advance, which reads them from
// preset_.
void ParticleEffect::set_preset(ParticleKind kind, int variant) {
    kind_ = kind;
    variant_ = variant;
    preset_name_ = kind == ParticleKind::SmokeTrail    ? "smoke_trail"
                   : kind == ParticleKind::MuzzleSmoke ? "muzzle_smoke"
                   : kind == ParticleKind::Explosion   ? "explosion"
                                                       : "confetti";
    preset_ = particle_preset(kind, variant);
}

// Particles from an earlier play() are kept and the burst is added to them. The position is taken
// afresh so that travel before this call is not paid out as a trail.
void ParticleEffect::play() {
    if (!kind_) return;
    emitting_ = true;
    emit_time_ = 0;
    rate_debt_ = 0;
    distance_debt_ = 0;
    const vec3 here = transform().position();
    last_position_ = here;
    emit(preset_.burst, here, here);
}

void ParticleEffect::stop() { emitting_ = false; }

void ParticleEffect::on_frame() { advance(time().delta); }

void ParticleEffect::advance(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += preset_.gravity * dt;
        // The clamp stops a long frame from reversing the motion: with drag 3.5 a step of 0.1 s
        // keeps 0.65 of the speed, while 0.3 s would give -0.05 and is held at 0.
        p.velocity *= std::max(0.f, 1 - preset_.drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Expiring before emitting frees room under max_particles, so new particles push out fewer
    // live ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    const vec3 here = transform().position();
    const vec3 from = last_position_.value_or(here);
    last_position_ = here;
    if (!emitting_) return;
    emit_time_ += dt;
    rate_debt_ += preset_.rate * dt;
    distance_debt_ += preset_.per_metre * glm::length(here - from);
    // Only whole particles are released and the fractions carry over. At a rate of 18 and 60
    // frames a second each frame adds 0.3, so the fourth reaches 1.2, releases one and keeps 0.2.
    const int owed = static_cast<int>(rate_debt_) + static_cast<int>(distance_debt_);
    rate_debt_ -= std::floor(rate_debt_);
    distance_debt_ -= std::floor(distance_debt_);
    emit(owed, from, here);
    // Checked after emit, so the frame that crosses the duration still releases its share.
    if (preset_.duration > 0 && emit_time_ >= preset_.duration) emitting_ = false;
}

void ParticleEffect::emit(int count, vec3 from, vec3 to) {
    const quat rotation = transform().rotation();
    const vec3 scale = transform().lossy_scale();
    // Particles are scaled uniformly by the largest axis; the floor keeps a zero scale from giving
    // zero size and speed.
    const float size_scale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z), 1e-3f});
    const vec3 axis = glm::normalize(rotation * preset_.direction);
    for (int i = 0; i < count; ++i) {
        // The front is the oldest particle, so a full effect gives up its oldest to make room.
        if (static_cast<int>(particles_.size()) >= preset_.max_particles) particles_.erase(particles_.begin());
        Particle p;
        // Spread the particles of one frame along the path the emitter took, so a fast trail has no gaps.
        const float along = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 1.f;
        p.position = from + (to - from) * along + random_.inside_unit_sphere() * preset_.emit_radius * size_scale;
        vec3 dir = random_.inside_unit_sphere();
        if (preset_.spread < 2) {
            // Mirrors a direction pointing away from the axis into the forward hemisphere: with
            // axis (0, 1, 0), (0.3, -0.5, 0) becomes (0.3, 0.5, 0).
            if (glm::dot(dir, axis) < 0) dir -= 2 * glm::dot(dir, axis) * axis;
            dir = glm::mix(axis, dir, std::min(preset_.spread, 1.f));
        }
        // A near-zero vector cannot be normalized without producing NaN, so the axis stands in for
        // it.
        if (glm::dot(dir, dir) < 1e-8f) dir = axis;
        p.velocity = glm::normalize(dir) * random_.range(preset_.speed_min, preset_.speed_max) * size_scale;
        p.life = random_.range(preset_.life_min, preset_.life_max);
        p.size_start = preset_.size_start * size_scale;
        p.size_end = preset_.size_end * size_scale;
        p.rotation = random_.range(0.f, 360.f);
        p.spin = random_.range(-preset_.spin_max, preset_.spin_max);
        p.color = preset_.start_colors.empty()
                      ? Color{}
                      : preset_.start_colors[static_cast<std::size_t>(
                            random_.range(0, static_cast<int>(preset_.start_colors.size())))];
        particles_.push_back(p);
    }
}

}  // namespace ka
