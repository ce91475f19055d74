// Fill shapes. The radial sweep walks the square's outline, so a corner is a vertex of its own.
#include "engine/ui/fill_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace ka {

namespace {
void quad(std::vector<vec2>& out, vec2 lo, vec2 hi) {
    out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

// The point on the square's outline seen from its centre at an angle clockwise from straight up.
vec2 outline_point(float degrees) {
    const float r = glm::radians(degrees);
    vec2 d{std::sin(r), std::cos(r)};
    d /= std::max(std::abs(d.x), std::abs(d.y));
    return vec2(0.5f) + d * 0.5f;
}
}  // namespace

std::vector<vec2> fill_triangles(Image::FillMethod method, float amount) {
    std::vector<vec2> out;
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0) return out;
    switch (method) {
        case Image::FillMethod::Horizontal: quad(out, {0, 0}, {amount, 1}); break;
        case Image::FillMethod::Vertical: quad(out, {0, 0}, {1, amount}); break;
        case Image::FillMethod::Radial: {
            if (amount >= 1) {
                quad(out, {0, 0}, {1, 1});
                break;
            }
            const float end = amount * 360;
            float from = 0;
            for (float corner : {45.f, 135.f, 225.f, 315.f, 360.f}) {
                const float to = std::min(corner, end);
                if (to > from) out.insert(out.end(), {vec2(0.5f), outline_point(from), outline_point(to)});
                from = to;
                if (to >= end) break;
            }
            break;
        }
    }
    return out;
}

}  // namespace ka
