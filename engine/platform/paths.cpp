// The user's data folder through SDL.
#include "engine/platform/paths.hpp"

#include <SDL.h>

#include "engine/core/log.hpp"

namespace ka {

// SDL creates the folder if needed and returns a string the caller must free, so the path is
// copied before SDL_free.
std::optional<std::filesystem::path> user_data_folder() {
    char* path = SDL_GetPrefPath(nullptr, "Knockabout");
    if (!path) {
        log::error(std::string("no user data folder: ") + SDL_GetError());
        return std::nullopt;
    }
    std::filesystem::path out(path);
    SDL_free(path);
    return out;
}

}  // namespace ka
