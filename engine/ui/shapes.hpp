// The interface's own pictures, made in memory: "ui/circle" (a filled disc) and "ui/ring" (an outline),
// white with smooth edges, for the joystick, the jump button and round badges.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/texture.hpp"

namespace ka {

class UiShapes {
public:
    UiShapes();
    // nullptr when the name is not one of the shapes.
    const Texture* find(std::string_view path) const;
    static bool is_shape_path(std::string_view path) { return path.substr(0, 3) == "ui/"; }

private:
    std::map<std::string, Texture, std::less<>> shapes_;
};

}  // namespace ka
