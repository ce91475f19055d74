// Packing glyphs with stb_rect_pack; growing re-packs every glyph into the larger texture.
#include "engine/ui/glyph_atlas.hpp"

#include <stb_rect_pack.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.hpp"

namespace ka {

namespace {
// A request in glyph() either finds a stored entry or rasterises one, gets it a place from the
// packer, works out its texture coordinates and copies its coverage into the texture's pixels.
// Entries keep their bitmaps, so growth can redraw the whole texture without rasterising again.
// Growth rewrites the coordinates of stored entries in place, while a fresh start destroys the
// entries, and with them the references handed out earlier. Both raise the generation.
constexpr int kPadding = 1;  // keeps neighbours out of a glyph's filtered edge
}

struct GlyphAtlas::Packer {
    stbrp_context context{};
    std::vector<stbrp_node> nodes;
    void reset(int width, int height) {
        // stb_rect_pack needs at least as many nodes as the target is wide to be sure of not
        // running out. The context points into this vector, so the two are set up together.
        nodes.assign(static_cast<std::size_t>(width), stbrp_node{});
        stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    }
    bool place(int w, int h, int& x, int& y) {
        stbrp_rect r{};
        // The padding goes on the right and bottom only: a glyph 10 wide placed at x 0 reserves
        // 11, so its neighbour starts at 11 and column 10 stays transparent.
        r.w = w + kPadding;
        r.h = h + kPadding;
        stbrp_pack_rects(&context, &r, 1);
        if (!r.was_packed) return false;
        x = r.x;
        y = r.y;
        return true;
    }
};

GlyphAtlas::GlyphAtlas(const FontSet& fonts, int initial_size, int max_size)
    : fonts_(fonts), max_size_(std::max(initial_size, max_size)), packer_(std::make_unique<Packer>()) {
    texture_.name = "ui/glyphs";
    texture_.width = initial_size;
    texture_.height = initial_size;
    texture_.pixels.assign(static_cast<std::size_t>(initial_size) * initial_size * 4, 0);
    packer_->reset(initial_size, initial_size);
}

// Defined here because destroying the unique_ptr needs the complete Packer type.
GlyphAtlas::~GlyphAtlas() = default;

float GlyphAtlas::raster_size_for(float pixels) {
    for (float step : {16.f, 24.f, 32.f, 48.f, 64.f, 96.f, 128.f, 192.f})
        if (pixels <= step) return step;
    return 256.f;  // the race's big count and result banners
}

const AtlasGlyph& GlyphAtlas::glyph(GlyphRef ref, float raster_size) {
    const Key key{ref.face, ref.glyph, static_cast<int>(raster_size)};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.glyph;

    Stored s;
    s.glyph.raster_size = raster_size;
    if (!fonts_.empty()) s.bitmap = fonts_.face(ref.face).rasterise(ref.glyph, raster_size);
    s.glyph.blank = s.bitmap.width == 0;
    // Flips the bitmap's y-down box to y up: y0 = -20 with height 25 gives a bottom of -5 and a
    // top of 20.
    s.glyph.box_min = {static_cast<float>(s.bitmap.x0), static_cast<float>(-(s.bitmap.y0 + s.bitmap.height))};
    s.glyph.box_max = {static_cast<float>(s.bitmap.x0 + s.bitmap.width), static_cast<float>(-s.bitmap.y0)};
    if (!s.glyph.blank && !pack(s)) {
        // Full at the largest size: start over with only this glyph; the texts of the frame are built again.
        log::info("glyph atlas full; starting it afresh");
        glyphs_.clear();
        // A failed pack() can leave the packer set to a size the texture did not take, so it goes
        // back to the texture's real size.
        packer_->reset(texture_.width, texture_.height);
        std::fill(texture_.pixels.begin(), texture_.pixels.end(), 0);
        ++generation_;
        // A glyph too big even for the empty texture is stored as blank, so later requests do not
        // try it again.
        if (!packer_->place(s.bitmap.width, s.bitmap.height, s.x, s.y)) s.glyph.blank = true;
    }
    if (!s.glyph.blank) {
        set_uvs(s);
        blit(s);
        texture_.touch();
    }
    return glyphs_.emplace(key, std::move(s)).first->second.glyph;
}

bool GlyphAtlas::pack(Stored& s) {
    if (packer_->place(s.bitmap.width, s.bitmap.height, s.x, s.y)) return true;
    int w = texture_.width, h = texture_.height;
    while (w < max_size_ || h < max_size_) {
        // With the default limits the steps from 512x512 are 512x1024, 1024x1024, 1024x2048 and
        // 2048x2048.
        if (h <= w && h < max_size_) h *= 2;
        else w *= 2;
        if (repack_all(w, h) && packer_->place(s.bitmap.width, s.bitmap.height, s.x, s.y)) return true;
    }
    return false;
}

bool GlyphAtlas::repack_all(int width, int height) {
    packer_->reset(width, height);
    // Tallest first packs tighter.
    std::vector<Stored*> order;
    for (auto& [key, s] : glyphs_)
        if (!s.glyph.blank) order.push_back(&s);
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->bitmap.height > b->bitmap.height; });
    for (Stored* s : order)
        if (!packer_->place(s->bitmap.width, s->bitmap.height, s->x, s->y)) return false;
    // The new size must be set before the loop below: set_uvs divides by it and blit uses the
    // width as its row stride.
    texture_.width = width;
    texture_.height = height;
    texture_.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (Stored* s : order) {
        set_uvs(*s);
        blit(*s);
    }
    texture_.touch();
    ++generation_;
    return true;
}

void GlyphAtlas::set_uvs(Stored& s) {
    const float w = static_cast<float>(texture_.width), h = static_cast<float>(texture_.height);
    s.glyph.uv_min = {static_cast<float>(s.x) / w, static_cast<float>(s.y) / h};
    s.glyph.uv_max = {static_cast<float>(s.x + s.bitmap.width) / w, static_cast<float>(s.y + s.bitmap.height) / h};
}

void GlyphAtlas::blit(const Stored& s) {
    for (int row = 0; row < s.bitmap.height; ++row) {
        for (int col = 0; col < s.bitmap.width; ++col) {
            const std::size_t dst = (static_cast<std::size_t>(s.y + row) * texture_.width + s.x + col) * 4;
            texture_.pixels[dst + 0] = 255;
            texture_.pixels[dst + 1] = 255;
            texture_.pixels[dst + 2] = 255;
            texture_.pixels[dst + 3] = s.bitmap.coverage[static_cast<std::size_t>(row) * s.bitmap.width + col];
        }
    }
}

}  // namespace ka
