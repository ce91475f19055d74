// A renderer's own material: its colour ("_Color") and main texture. Each renderer has its own copy,
// so colouring one hexagon tile never colours its neighbours.
#pragma once
#include "engine/core/math.hpp"
#include "engine/core/texture.hpp"

namespace ka {

class Material {
public:
    Color color() const { return color_; }
    void set_color(Color color) { color_ = color; }
    // nullptr shows the plain colour. The texture is not owned; resources keep it alive.
    const Texture* texture() const { return texture_; }
    void set_texture(const Texture* texture) { texture_ = texture; }

private:
    friend class MeshRenderer;
    Color color_;
    const Texture* texture_ = nullptr;
};

}  // namespace ka
