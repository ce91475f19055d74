// The offscreen window the picture tools draw in (map overviews, accessibility screenshots).
#pragma once
#include <functional>
#include <string>

namespace ka {
class Window;
}

namespace knockabout::tools {

// Starts SDL on its offscreen video driver (unless the environment names another), opens a window of
// the given size, runs `draw` with it and closes SDL again. Returns what `draw` returns, or 1 when SDL or
// the window cannot start.
int with_picture_window(const std::string& title, int width, int height, const std::function<int(ka::Window&)>& draw);

}  // namespace knockabout::tools
