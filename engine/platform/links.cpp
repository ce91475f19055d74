// Links through SDL_OpenURL.
#include "engine/platform/links.hpp"

#include <SDL.h>

#include "engine/core/log.hpp"

namespace ka {

// A link goes to SDL only while its video subsystem is running, and each outcome is logged. True
// means SDL accepted the request, not that a page was seen to open.
std::string app_identifier() { return "com.knockabout.game"; }

bool open_link(const std::string& url) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        log::info("link " + url + " (no window: not opened)");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::info("link " + url + " could not be opened here: " + SDL_GetError());
        return false;
    }
    log::info("link " + url + " handed to the platform");
    return true;
}

}  // namespace ka
