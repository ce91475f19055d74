// The glyph atlas: glyphs rasterised on first use into one RGBA texture (white, coverage in alpha)
// that grows as texts need more, and starts over once it is full at its largest size.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/math.hpp"
#include "engine/core/texture.hpp"
#include "engine/ui/font.hpp"

namespace ka {

struct AtlasGlyph {
    vec2 uv_min{0};  // top-left, texture coordinates
    vec2 uv_max{0};
    // The bitmap's box relative to the pen at the raster size, in pixels, y up.
    vec2 box_min{0};
    vec2 box_max{0};
    float raster_size = 0;
    bool blank = true;  // spaces and other glyphs with no ink
};

class GlyphAtlas {
public:
    static constexpr int kInitialSize = 512;
    static constexpr int kMaxSize = 2048;  // 16 MB of RGBA: what a phone can spare for letters

    explicit GlyphAtlas(const FontSet& fonts, int initial_size = kInitialSize, int max_size = kMaxSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The raster size used for text drawn at this many pixels: a few fixed steps, so the atlas holds
    // each glyph a handful of times at most.
    static float raster_size_for(float pixels);

    // The glyph at a raster size, rasterised now if it is new.
    const AtlasGlyph& glyph(GlyphRef ref, float raster_size);
    const Texture& texture() const { return texture_; }
    // Bumped whenever glyphs move (growth or a fresh start): texture coordinates taken before are stale.
    std::uint64_t layout_generation() const { return generation_; }
    std::size_t glyph_count() const { return glyphs_.size(); }

private:
    struct Stored {
        AtlasGlyph glyph;
        GlyphBitmap bitmap;
        int x = 0, y = 0;
    };
    using Key = std::tuple<int, int, int>;  // face, glyph, raster size
    bool pack(Stored& s);
    bool repack_all(int width, int height);
    void blit(const Stored& s);
    void set_uvs(Stored& s);

    const FontSet& fonts_;
    int max_size_;
    Texture texture_;
    std::map<Key, Stored> glyphs_;
    struct Packer;
    std::unique_ptr<Packer> packer_;
    std::uint64_t generation_ = 0;
};

}  // namespace ka
