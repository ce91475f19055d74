// Resolving an image's texture path, remembered until the path changes.
#include "engine/ui/image.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/resources.hpp"
#include "engine/ui/fill_geometry.hpp"
#include "engine/ui/ui_painter.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"

namespace ka {

// Finds the picture for an image, fits it to the element's rectangle and hands it to the painter
// with the fill's triangles. Both painting and native sizing go through resolve_texture(), which
// is virtual, so a subclass that supplies its own picture changes both. Only a change of path
// triggers a lookup.
const Texture* Image::resolve_texture() {
    if (texture.empty()) return nullptr;
    if (texture != resolved_path_) {
        // Remembered before the lookup, so a path that fails is logged once and not on each paint.
        resolved_path_ = texture;
        resolved_ = nullptr;
        if (UiShapes::is_shape_path(texture)) {
            auto* ui = world().system<UiSystem>();
            resolved_ = ui ? ui->shape(texture) : nullptr;
            if (!resolved_) log::error(object().path() + ": no interface shape \"" + texture + "\"");
        } else if (auto* resources = world().service<Resources>()) {
            resolved_ = resources->texture(texture);
        } else {
            log::error(object().path() + ": no resources to load texture \"" + texture + "\" from");
        }
    }
    return resolved_;
}

void Image::paint(UiPainter& painter, const LocalRect& rect) {
    const Texture* picture = resolve_texture();
    LocalRect over = rect;
    if (preserve_aspect && picture && picture->width > 0 && picture->height > 0 && rect.size.y > 0) {
        const float aspect = static_cast<float>(picture->width) / static_cast<float>(picture->height);
        vec2 fitted = rect.size;
        // A square picture in a 200x100 rectangle: 2 > 1, so the width shrinks to 100 and the
        // height stays. A picture wider than the rectangle shrinks in height instead.
        if (rect.size.x / rect.size.y > aspect) fitted.x = rect.size.y * aspect;
        else fitted.y = rect.size.x / aspect;
        over = {rect.center() - fitted * 0.5f, fitted};
    }
    painter.triangles(picture, fill_triangles(fill_method, fill_amount_), over, color);
}

bool Image::set_native_size() {
    const Texture* t = resolve_texture();
    auto* rect = object().get<UiRect>();
    if (!t || !rect) {
        log::error(object().path() + ": native size needs a texture and a UiRect");
        return false;
    }
    rect->size = {static_cast<float>(t->width), static_cast<float>(t->height)};
    return true;
}

}  // namespace ka
