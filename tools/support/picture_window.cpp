// The picture tools' offscreen window.
#include "tools/support/picture_window.hpp"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/render/window.hpp"

namespace knockabout::tools {

// Wraps one drawing callback between SDL's start and shutdown, lending it a window that lasts only
// for that call.
int with_picture_window(const std::string& title, int width, int height, const std::function<int(ka::Window&)>& draw) {
    // Must come before SDL_Init, which picks the video driver from it; the 0 keeps a value already
    // set.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        ka::log::error(std::string("SDL could not start: ") + SDL_GetError());
        return 1;
    }
    int status = 1;
    // The window goes before SDL does.
    if (auto window = ka::Window::open({title, width, height, false, false})) status = draw(*window);
    // `window` is scoped to the if statement, so it is already gone here.
    SDL_Quit();
    return status;
}

}  // namespace knockabout::tools
