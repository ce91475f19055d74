// The stb_truetype bridge: the only file that sees the library's types.
#include "engine/ui/font.hpp"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/core/log.hpp"

namespace ka {

// Lookups in the font's tables are slow next to a hash map, and texts are laid out every frame, so
// glyph indices, advances and kerning pairs are kept once looked up.
struct FontFace::Impl {
    // The stb info keeps pointers into these bytes, so they must stay unchanged for as long as
    // info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float ascent = 0, descent = 0, gap = 0;  // font units
    float unit_scale = 0;                    // em size 1 in pixels per font unit
    // A missing character is kept as glyph 0, so it is not searched for again either.
    std::unordered_map<char32_t, int> glyphs;
    // Advances and kerning are stored in unscaled font units, so one entry serves every text size.
    std::unordered_map<int, int> advances;
    std::unordered_map<std::uint64_t, int> kerning;
    float em_scale(float size) const { return unit_scale * size; }
};

FontFace::FontFace(std::string path, std::unique_ptr<Impl> impl) : path_(std::move(path)), impl_(std::move(impl)) {}
// Defined where Impl is complete, as its unique_ptr needs for deletion.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (impl->data.empty()) return nullptr;
    // Index 0 picks the first font of a collection, or the only one in a plain font file. A
    // negative offset means the data is not a usable font.
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) return nullptr;
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&impl->info, &a, &d, &g);
    impl->ascent = static_cast<float>(a);
    impl->descent = static_cast<float>(d);
    impl->gap = static_cast<float>(g);
    // Asked for an em of one pixel, so em_scale only has to multiply by the wanted size.
    impl->unit_scale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1);
    return std::unique_ptr<FontFace>(new FontFace(path, std::move(impl)));
}

int FontFace::glyph_index(char32_t code) const {
    // One map operation serves both cases: a new code gets a 0 entry to be filled in, a known one
    // returns its stored index.
    auto [it, added] = impl_->glyphs.try_emplace(code, 0);
    if (added) it->second = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(code));
    return it->second;
}

float FontFace::advance(int glyph, float size) const {
    auto [it, added] = impl_->advances.try_emplace(glyph, 0);
    if (added) {
        int bearing = 0;
        // Writes the advance straight into the new map entry; the bearing is required by the call
        // but not used.
        stbtt_GetGlyphHMetrics(&impl_->info, glyph, &it->second, &bearing);
    }
    return static_cast<float>(it->second) * impl_->em_scale(size);
}

float FontFace::kerning(int left, int right, float size) const {
    // The left glyph fills the high 32 bits and the right one the low, so pairs (3, 5) and (5, 3)
    // get separate entries. Going through uint32 stops a negative index from spreading its sign
    // into the other half.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(left)) << 32) |
                              static_cast<std::uint32_t>(right);
    auto [it, added] = impl_->kerning.try_emplace(key, 0);
    if (added) it->second = stbtt_GetGlyphKernAdvance(&impl_->info, left, right);
    return static_cast<float>(it->second) * impl_->em_scale(size);
}

float FontFace::ascent(float size) const { return impl_->ascent * impl_->em_scale(size); }
float FontFace::descent(float size) const { return impl_->descent * impl_->em_scale(size); }
float FontFace::line_gap(float size) const { return impl_->gap * impl_->em_scale(size); }

GlyphBitmap FontFace::rasterise(int glyph, float pixel_size) const {
    GlyphBitmap out;
    const float scale = impl_->em_scale(pixel_size);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the glyph's origin with y pointing down, so y0 is negative for parts
    // above the baseline.
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.x0 = x0;
    out.y0 = y0;
    // Glyphs without ink, such as a space, return here with no coverage; their advance still comes
    // from advance().
    if (out.width <= 0 || out.height <= 0) {
        out.width = out.height = 0;
        return out;
    }
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    // The row stride equals the width, so coverage is tightly packed with one byte per pixel.
    stbtt_MakeGlyphBitmap(&impl_->info, out.coverage.data(), out.width, out.height, out.width, scale, scale, glyph);
    return out;
}

// The faces ship in the game's content folder (copied there from the font packages at build time).
std::vector<std::string> FontSet::default_paths() {
    const std::string dir = KNOCKABOUT_FONT_DIR;
    return {dir + "/Comfortaa-Bold.ttf", dir + "/Comfortaa-Regular.ttf", dir + "/DejaVuSans.ttf"};
}

// The order of paths is the order of preference. An unreadable face takes no slot, so face indices
// count loaded faces: if the first path fails, the second becomes face 0.
FontSet::FontSet(const std::vector<std::string>& paths) {
    for (const auto& p : paths) {
        if (auto f = FontFace::load(p)) faces_.push_back(std::move(f));
        else log::error("font " + p + " could not be read; using the next one");
    }
    if (faces_.empty()) log::error("no font could be read: texts will not be drawn");
}

// The first face with a non-zero glyph wins. The result {0, 0} means none has it, and it is also
// returned when no face was loaded, so face 0 may not exist.
GlyphRef FontSet::find(char32_t code) const {
    for (int i = 0; i < face_count(); ++i)
        if (int g = faces_[static_cast<std::size_t>(i)]->glyph_index(code)) return {i, g};
    return {0, 0};
}

bool FontSet::has_glyph(char32_t code) const {
    for (const auto& f : faces_)
        if (f->glyph_index(code) != 0) return true;
    return false;
}

// Line metrics come from the first face even when a glyph is taken from a later one, so mixed text
// keeps one line height. Without faces, size 10 gives 8 up and 2 down, which still allows layout.
float FontSet::ascent(float size) const { return empty() ? size * 0.8f : faces_[0]->ascent(size); }
float FontSet::descent(float size) const { return empty() ? -size * 0.2f : faces_[0]->descent(size); }
float FontSet::line_gap(float size) const { return empty() ? 0.f : faces_[0]->line_gap(size); }

}  // namespace ka
