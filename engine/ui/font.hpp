// TrueType faces read with stb_truetype, and the set of faces texts use: a main face and fallbacks
// for codepoints the main face lacks.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ka {

// A glyph's coverage bitmap; x0/y0 place its top-left corner relative to the pen, y down, in pixels.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int x0 = 0;
    int y0 = 0;
    std::vector<std::uint8_t> coverage;
};

class FontFace {
public:
    // nullptr when the file is missing or not a font.
    static std::unique_ptr<FontFace> load(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    // 0 when the face has no glyph for the codepoint.
    int glyph_index(char32_t code) const;
    // Metrics at an em size (the font size of a text); ascent up, descent down (negative).
    float advance(int glyph, float size) const;
    float kerning(int left, int right, float size) const;
    float ascent(float size) const;
    float descent(float size) const;
    float line_gap(float size) const;
    GlyphBitmap rasterise(int glyph, float pixel_size) const;

private:
    struct Impl;
    explicit FontFace(std::string path, std::unique_ptr<Impl> impl);
    std::string path_;
    std::unique_ptr<Impl> impl_;
};

struct GlyphRef {
    int face = 0;
    int glyph = 0;
    friend bool operator==(const GlyphRef&, const GlyphRef&) = default;
};

class FontSet {
public:
    // Rounded Comfortaa first, DejaVu Sans as the fallback, from the Debian font packages.
    static std::vector<std::string> default_paths();
    // Loads the faces that exist; logs one line for each missing one and one if none could be read.
    explicit FontSet(const std::vector<std::string>& paths = default_paths());

    bool empty() const { return faces_.empty(); }
    const FontFace& face(int i) const { return *faces_.at(static_cast<std::size_t>(i)); }
    int face_count() const { return static_cast<int>(faces_.size()); }
    // The first face that has the codepoint; the main face's missing-glyph box otherwise.
    GlyphRef find(char32_t code) const;
    bool has_glyph(char32_t code) const;
    // Vertical metrics come from the main face, so a line's height does not jump with a fallback glyph.
    float ascent(float size) const;
    float descent(float size) const;
    float line_gap(float size) const;

private:
    std::vector<std::unique_ptr<FontFace>> faces_;
};

}  // namespace ka
