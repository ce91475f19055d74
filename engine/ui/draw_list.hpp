// What the interface wants drawn this frame, as plain data: the UI builds it, the renderer draws it,
// and headless runs simply never draw it.
#pragma once
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/math.hpp"
#include "engine/core/texture.hpp"

namespace ka {

class Object;

struct UiVertex {
    vec2 position;  // screen pixels, origin bottom-left; for billboards, offsets in the billboard plane (world units)
    vec2 uv;        // texture coordinates, (0,0) top-left of the texture
    Color color;
};

// Triangles (three vertices each) sharing one texture; a null texture is plain colour.
struct UiBatch {
    const Texture* texture = nullptr;
    std::vector<UiVertex> vertices;
};

// A 3D object tree shown inside the canvas (the menu's character showcase): model_to_screen maps the
// root's local space to screen pixels (x, y) and a depth (z) in [-1, 1] that grows away from the viewer.
struct UiModelItem {
    Object* root = nullptr;
    glm::mat4 model_to_screen{1};
};

// A camera-facing quad set in the 3D world (name tags, the lobby count).
struct BillboardBatch {
    vec3 anchor{0};  // world position the quads are centred on
    const Texture* texture = nullptr;
    std::vector<UiVertex> vertices;
    bool over_world = false;  // drawn over everything, never hidden by the course (the player's own tag)
};

struct UiDrawList {
    // Screen items in draw order: later items cover earlier ones.
    std::vector<std::variant<UiBatch, UiModelItem>> screen;
    std::vector<BillboardBatch> world;
    void clear() {
        screen.clear();
        world.clear();
    }
};

}  // namespace ka
