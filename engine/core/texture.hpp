// A picture in memory: RGBA8 pixels, row 0 at the top. The renderer uploads it and re-uploads it
// whenever its version changes; headless runs use the pixels (or only the size) as they are.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ka {

struct Texture {
    std::string name;  // resource path it was loaded by ("flag/fr", "nv/3")
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
    std::uint64_t version = 1;
    void touch() { ++version; }
};

}  // namespace ka
