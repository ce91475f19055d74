// xoshiro256** with a splitmix64 seeder: small, fast and the same on every platform.
#include "engine/core/random.hpp"

namespace ka {
namespace {
// Turns one seed into four state words and steps them to give 64-bit draws. The other draws are
// all built on next_u64(), so each call moves the shared state_ on and the order of calls decides
// what later callers get.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
// k must stay within 1 to 63, because a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
    // Each call advances seed, so the four words differ and cannot all be zero, a state the
    // generator would never leave.
    for (auto& s : state_) s = splitmix(seed);
}

std::uint64_t Random::next_u64() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 10 the limit ends in 610 and UINT64_MAX in 615, so the six highest draws are
    // retried.
    std::uint64_t draw;
    do draw = next_u64();
    while (draw >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
    // 24 bits over 2^24 - 1 so that both 0 and 1 are reachable.
    const auto bits = static_cast<std::uint32_t>(next_u64() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

glm::vec3 Random::inside_unit_sphere() {
    for (;;) {
        // Braces fix the draw order as x, y, z, which keeps replays equal.
        glm::vec3 p{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
    }
}

}  // namespace ka
