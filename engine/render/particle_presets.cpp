// The numbers behind each particle look, tuned to read well on a small screen.
#include "engine/render/particle_presets.hpp"

#include <array>

namespace ka {

namespace {

// Turns a particle kind and variant into a filled ParticlePreset. Smoke trails combine one set of
// motion numbers with a row of kTrails, while the other kinds override fields of a default preset
// in a switch. A field left unset keeps the default from the struct, so its absence is part of the
// look. Each call builds a fresh value and no state is kept between calls. Colours are written as
// 0xRRGGBB and split into floats from 0 to 1.
Color rgb(int hex, float alpha = 1) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.f, static_cast<float>((hex >> 8) & 0xff) / 255.f,
            static_cast<float>(hex & 0xff) / 255.f, alpha};
}

// Holds just what differs between trails; motion, lifetime and limits are shared in smoke_trail.
struct TrailLook {
    std::array<int, 3> colors;
    ParticleShape shape;
    float size;
};

// One entry per smoke-trail cosmetic, in the order the wardrobe numbers them.
const std::array<TrailLook, 10> kTrails{{
    {{0xffffff, 0xf2f2f2, 0xe6e6e6}, ParticleShape::Puff, 0.42f},     // 0 cloud white
    {{0xff8fc8, 0xff5fa8, 0xffc2e0}, ParticleShape::Heart, 0.34f},    // 1 pink hearts
    {{0xffe14d, 0xffc400, 0xfff3a0}, ParticleShape::Star, 0.36f},     // 2 golden stars
    {{0x6fe8ff, 0x33b5ff, 0xb8f4ff}, ParticleShape::Puff, 0.40f},     // 3 ice blue
    {{0xff4d4d, 0xffd84d, 0x4dd2ff}, ParticleShape::Square, 0.26f},   // 4 rainbow bits
    {{0x0fa968, 0x087a4a, 0xd9fff0}, ParticleShape::Diamond, 0.32f},  // 5 emeralds, dark enough for green floors
    {{0xb86bff, 0x8c3dff, 0xe0c2ff}, ParticleShape::Puff, 0.42f},     // 6 purple haze
    {{0xff9a3d, 0xff5e1a, 0xffd08a}, ParticleShape::Puff, 0.38f},     // 7 flame
    {{0x4a4a5a, 0x2e2e3a, 0x6a6a7a}, ParticleShape::Puff, 0.44f},     // 8 soot
    {{0x9dfcff, 0xffffff, 0xff9de0}, ParticleShape::Star, 0.30f},     // 9 sparkle
}};

ParticlePreset smoke_trail(int variant) {
    // The modulo keeps large variants inside the table. Negative ones must be stopped by the
    // caller, since the unsigned cast would turn them into huge numbers and pick an unrelated row.
    const TrailLook& look = kTrails[static_cast<std::size_t>(variant) % kTrails.size()];
    ParticlePreset p;
    // Puffs overlap at a run's pace with a few per metre; every blended pixel costs on software GL.
    p.per_metre = 3.5f;
    p.life_min = 0.55f;
    p.life_max = 0.85f;
    p.speed_min = 0.2f;
    p.speed_max = 0.6f;
    p.spread = 1;
    p.emit_radius = 0.12f;
    // Upward, so the smoke rises; against a drag of 1.5 the climb settles near 0.6 / 1.5 = 0.4
    // metres per second.
    p.gravity = {0, 0.6f, 0};
    p.drag = 1.5f;
    p.size_start = look.size;
    // Puffs swell as they fade, from 0.42 to 0.63 for the first row, while cut-out shapes shrink,
    // from 0.36 to 0.144 for the golden stars.
    p.size_end = look.size * (look.shape == ParticleShape::Puff ? 1.5f : 0.4f);
    p.spin_max = look.shape == ParticleShape::Puff ? 0 : 240;
    for (int c : look.colors) p.start_colors.push_back(rgb(c, 0.9f));
    p.shape = look.shape;
    // At 3.5 per metre and at most 0.85 s of life, the cap is reached only above about 32 metres
    // per second.
    p.max_particles = 96;
    return p;
}

}  // namespace

// Matching is exact and case-sensitive. ParticleEffect::set_preset writes these same names back,
// so the two lists must change together.
std::optional<ParticleKind> parse_particle_kind(std::string_view name) {
    if (name == "smoke_trail") return ParticleKind::SmokeTrail;
    if (name == "muzzle_smoke") return ParticleKind::MuzzleSmoke;
    if (name == "explosion") return ParticleKind::Explosion;
    if (name == "confetti") return ParticleKind::Confetti;
    return std::nullopt;
}

// Taken from the table so that it follows its size; ParticleEffect::on_create divides by it, so
// the table must not be empty.
int smoke_trail_variant_count() { return static_cast<int>(kTrails.size()); }

ParticlePreset particle_preset(ParticleKind kind, int variant) {
    ParticlePreset p;
    switch (kind) {
        case ParticleKind::SmokeTrail: return smoke_trail(variant < 0 ? 0 : variant);
        // No duration is set, so after the burst it keeps emitting until stop().
        case ParticleKind::MuzzleSmoke:
            p.burst = 8;
            p.rate = 18;
            p.life_min = 0.6f;
            p.life_max = 1.1f;
            p.speed_min = 1.5f;
            p.speed_max = 3;
            p.direction = {0, 0, 1};
            p.spread = 0.35f;
            p.emit_radius = 0.1f;
            p.gravity = {0, 1.2f, 0};
            p.drag = 2.5f;
            p.size_start = 0.35f;
            p.size_end = 1.1f;
            p.start_colors = {rgb(0xdedede, 0.85f), rgb(0xbdbdbd, 0.85f), rgb(0xf5f5f5, 0.85f)};
            p.max_particles = 64;
            break;
        case ParticleKind::Explosion:
            p.burst = 48;
            // The rate is 0, so the burst is the whole explosion; the duration just ends the
            // emitting state shortly afterwards.
            p.duration = 0.05f;
            p.life_min = 0.45f;
            p.life_max = 0.9f;
            p.speed_min = 3;
            p.speed_max = 8;
            // A spread of 2 skips the hemisphere step in ParticleEffect::emit, so the pieces fly
            // all round.
            p.spread = 2;
            p.emit_radius = 0.3f;
            p.gravity = {0, 2, 0};
            p.drag = 3.5f;
            p.size_start = 0.9f;
            p.size_end = 1.6f;
            p.start_colors = {rgb(0xffe066), rgb(0xff9f1c), rgb(0xff4e1c), rgb(0x8a8a8a, 0.9f)};
            // Darkens the fire colours towards smoke while the alpha fades to nothing.
            p.end_tint = {0.35f, 0.3f, 0.3f, 0};
            p.max_particles = 96;
            break;
        case ParticleKind::Confetti:
            p.rate = 70;
            p.life_min = 2.5f;
            p.life_max = 3.5f;
            p.speed_min = 1;
            p.speed_max = 3;
            p.spread = 1;
            p.emit_radius = 2.5f;
            // Gentle gravity against a drag of 0.8 makes the pieces settle to a fall of about 1.6
            // / 0.8 = 2 metres per second.
            p.gravity = {0, -1.6f, 0};
            p.drag = 0.8f;
            p.size_start = 0.16f;
            p.size_end = 0.16f;
            p.spin_max = 540;
            p.start_colors = {rgb(0xff595e), rgb(0xffca3a), rgb(0x8ac926), rgb(0x1982c4), rgb(0x6a4c93), rgb(0xff70a6)};
            p.end_tint = {1, 1, 1, 0.6f};
            p.shape = ParticleShape::Square;
            // Must hold the steady number alive, up to 70 * 3.5 = 245, or pieces would be removed
            // in mid-fall.
            p.max_particles = 320;
            break;
    }
    return p;
}

}  // namespace ka
