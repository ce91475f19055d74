// The particle looks the game uses: smoke trails (one variant per cosmetic), muzzle smoke,
// explosions and confetti, as plain data the particle effect simulates.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace ka {

enum class ParticleShape { Puff, Square, Star, Heart, Diamond };

struct ParticlePreset {
    int burst = 0;             // particles released at once by play()
    float rate = 0;            // particles per second while emitting
    float per_metre = 0;       // particles per metre the emitter travels while emitting
    float duration = 0;        // seconds of emission after play(); 0 emits until stop()
    float life_min = 1, life_max = 1;
    float speed_min = 0, speed_max = 0;
    vec3 direction{0, 1, 0};   // in the emitter's space
    float spread = 1;          // 0 straight along direction, 1 any direction of the hemisphere, 2 all round
    float emit_radius = 0;     // particles start inside this ball around the emitter
    vec3 gravity{0};           // metres per second squared, world space
    float drag = 0;            // share of speed lost per second
    float size_start = 0.3f, size_end = 0.3f;
    float spin_max = 0;        // degrees per second, either way
    std::vector<Color> start_colors;  // each particle picks one
    Color end_tint{1, 1, 1, 0};       // multiplied in over the particle's life
    ParticleShape shape = ParticleShape::Puff;
    int max_particles = 256;
};

enum class ParticleKind { SmokeTrail, MuzzleSmoke, Explosion, Confetti };

// "smoke_trail", "muzzle_smoke", "explosion", "confetti".
std::optional<ParticleKind> parse_particle_kind(std::string_view name);

// Smoke-trail variants are numbered from 0; other kinds have one look and ignore the variant.
int smoke_trail_variant_count();
ParticlePreset particle_preset(ParticleKind kind, int variant = 0);

}  // namespace ka
