// GL copies of the game's textures, uploaded on first use and again whenever a texture's version
// moves on; copies nobody has drawn for a while are let go.
#pragma once
#include <cstdint>
#include <map>
#include <set>

#include "engine/core/texture.hpp"
#include "engine/render/gl/gl.hpp"

namespace ka::gl {

class TextureCache {
public:
    TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The GL texture for t; a plain white one for nullptr or a texture whose pixels do not fit its size.
    GLuint get(const Texture* t);
    // Called once per frame; frees copies unused for many frames.
    void end_frame();

private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t last_used = 0;
    };
    GLuint white_ = 0;
    std::uint64_t frame_ = 0;
    std::map<const Texture*, Entry> entries_;
    std::set<const Texture*> reported_;
};

}  // namespace ka::gl
