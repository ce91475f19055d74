// Map pictures.
#include "game/menu/MapPicture.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/resources.hpp"
#include "engine/ui/image.hpp"

namespace knockabout {

// Sets the image's alpha to 1 or 0 at each enable; a missing resource service, an empty texture
// name or a texture that cannot be found all give 0.
void MapPicture::on_enable() {
    auto* image = object().get<ka::Image>();
    if (!image) {
        ka::log::error(object().path() + ": MapPicture needs an Image on its object");
        return;
    }
    auto* resources = world().service<ka::Resources>();
    const bool shown = resources && !image->texture.empty() && resources->texture(image->texture);
    image->color.a = shown ? 1.f : 0.f;
}

}  // namespace knockabout
