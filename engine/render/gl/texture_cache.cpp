// Texture uploads. Pixels are uploaded row 0 first, so texture coordinate v = 0 is the top row, as
// the interface and the meshes expect.
#include "engine/render/gl/texture_cache.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace ka::gl {

namespace {
// Keeps one GL copy per texture address and refreshes it on demand. get() checks the pixel count,
// uploads when the copy is new or its version or size differs, and stamps it with the current
// frame; end_frame() advances that counter and deletes copies idle for more than 600 frames, ten
// seconds at 60 per second. Null or ill-sized textures become one white texel, so a shader that
// multiplies by it shows the plain colour.
constexpr std::uint64_t kIdleFramesBeforeRelease = 600;

// Leaves id bound on the active texture unit. Mipmaps are rebuilt on each upload because the
// minifying filter reads them.
void upload(GLuint id, int width, int height, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glGenerateMipmap(GL_TEXTURE_2D);
}
}  // namespace

TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    upload(white_, 1, 1, white);
}

TextureCache::~TextureCache() {
    glDeleteTextures(1, &white_);
    for (auto& [t, e] : entries_) glDeleteTextures(1, &e.id);
}

GLuint TextureCache::get(const Texture* t) {
    if (!t) return white_;
    // Negative sizes count as 0, and the cast makes the product a size_t: 2 by 3 pixels want 24
    // bytes.
    const std::size_t wanted = static_cast<std::size_t>(std::max(t->width, 0)) * std::max(t->height, 0) * 4;
    if (wanted == 0 || t->pixels.size() != wanted) {
        // insert() succeeds only the first time, so a bad texture drawn every frame is logged
        // once.
        if (reported_.insert(t).second)
            log::error("texture \"" + t->name + "\" has " + std::to_string(t->pixels.size()) + " bytes for " +
                       std::to_string(t->width) + "x" + std::to_string(t->height) + "; drawn plain");
        return white_;
    }
    Entry& e = entries_[t];
    if (!e.id) glGenTextures(1, &e.id);
    // A new entry has width 0 while t->width is positive here, so it uploads even at version 0.
    if (e.version != t->version || e.width != t->width || e.height != t->height) {
        upload(e.id, t->width, t->height, t->pixels.data());
        e.version = t->version;
        e.width = t->width;
        e.height = t->height;
    }
    e.last_used = frame_;
    return e.id;
}

void TextureCache::end_frame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.last_used > kIdleFramesBeforeRelease) {
            glDeleteTextures(1, &it->second.id);
            reported_.erase(it->first);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ka::gl
