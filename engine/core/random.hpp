// The seeded random source. Integer draws exclude the upper bound, float draws include both bounds.
#pragma once
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

namespace ka {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    // [lo, hi); returns lo when hi <= lo.
    int range(int lo, int hi);
    // [lo, hi], both bounds reachable.
    float range(float lo, float hi);
    // [0, 1]
    float value();
    // A uniformly distributed point with length at most 1.
    glm::vec3 inside_unit_sphere();

    std::uint64_t next_u64();

    // The whole generator state, so a recording can restart the same sequence later.
    using State = std::array<std::uint64_t, 4>;
    State state() const { return {state_[0], state_[1], state_[2], state_[3]}; }
    void restore(const State& s) { for (int i = 0; i < 4; ++i) state_[i] = s[static_cast<std::size_t>(i)]; }

private:
    std::uint64_t state_[4]{};
};

}  // namespace ka
