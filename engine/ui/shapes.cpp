// Discs drawn by coverage: each pixel's alpha is how much of it lies inside the shape.
#include "engine/ui/shapes.hpp"

#include <algorithm>
#include <cmath>

namespace ka {

namespace {
constexpr int kSize = 128;

// inner: radius of the hole as a fraction of the outer radius (0: a full disc).
Texture disc(const std::string& name, float inner) {
    Texture t;
    t.name = name;
    t.width = t.height = kSize;
    t.pixels.resize(static_cast<std::size_t>(kSize) * kSize * 4);
    const float centre = kSize * 0.5f, outer_r = centre - 1, inner_r = outer_r * inner;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            float a = std::clamp(outer_r - d + 0.5f, 0.f, 1.f);
            if (inner > 0) a *= std::clamp(d - inner_r + 0.5f, 0.f, 1.f);
            const std::size_t i = (static_cast<std::size_t>(y) * kSize + x) * 4;
            t.pixels[i] = t.pixels[i + 1] = t.pixels[i + 2] = 255;
            t.pixels[i + 3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
    return t;
}
}  // namespace

UiShapes::UiShapes() {
    shapes_.emplace("ui/circle", disc("ui/circle", 0));
    shapes_.emplace("ui/ring", disc("ui/ring", 0.82f));
}

const Texture* UiShapes::find(std::string_view path) const {
    auto it = shapes_.find(path);
    return it == shapes_.end() ? nullptr : &it->second;
}

}  // namespace ka
