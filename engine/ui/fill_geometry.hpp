// The triangles of a filled image, in unit-square coordinates ((0,0) bottom-left, (1,1) top-right):
// a horizontal bar grows from the left, a vertical one from the bottom, a radial one sweeps clockwise
// from the top centre around the middle.
#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/image.hpp"

namespace ka {

// Three points per triangle; empty when nothing is filled.
std::vector<vec2> fill_triangles(Image::FillMethod method, float amount);

}  // namespace ka
