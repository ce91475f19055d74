// Texts: UTF-8, rich-text tags, metrics, wrapping and alignment, font fallback, the glyph atlas.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/ui/glyph_atlas.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/ui/utf8.hpp"
#include "fixture.hpp"

namespace ka::test {
namespace {

// Tests of UI text, from UTF-8 bytes up to the quads drawn on the screen. The layout tests share
// one FontSet, built on the first call and constant afterwards, so no test can change it for
// another. Expected positions and limits are mostly worked out from text_width on that same set,
// so they hold without fixed pixel numbers for a font. The atlas test asks for glyphs directly,
// while the last tests build a UiWorld, step a frame and read the draw list. A LogCapture has to
// exist before the call whose messages it should see.
const FontSet& fonts() {
    static const FontSet set;
    return set;
}

TEST(UiText, Utf8DecodesVietnameseAndReplacesBrokenBytes) {
    EXPECT_EQ(utf8::decode("Việt"), U"Việt");
    // The lone lead byte becomes one replacement, and the letter before it survives.
    EXPECT_EQ(utf8::decode("a\xC3"), (std::u32string{U'a', utf8::kReplacement}));        // cut short
    // Neither byte can stand on its own, so each gets its own replacement: two bytes, two
    // characters.
    EXPECT_EQ(utf8::decode("\xC0\xAF"), (std::u32string(2, utf8::kReplacement)));        // overlong
    // Only the last character is checked: decoding must pick up again at the x, however many
    // replacements come before it.
    EXPECT_EQ(utf8::decode("\xED\xA0\x80x").back(), U'x');                               // a surrogate
    EXPECT_EQ(utf8::encode(U"Đức 🏁"), "Đức 🏁");
    // Length counts code points, not bytes: the ễ alone takes three bytes, so these six letters
    // are eight bytes long.
    EXPECT_EQ(utf8::length("Nguyễn"), 6u);
    // The ũ is two bytes, and both must go; dropping a single byte would leave a broken sequence
    // behind the V.
    EXPECT_EQ(utf8::drop_last("Vũ"), "V");
}

TEST(UiText, RichTextColoursRunsIgnoresBoldAndShowsUnknownTags) {
    // The second argument turns tag parsing on. Of the visible characters, a is 0, b is 1, c is 2
    // and d is 3; the letters of the unknown tag follow.
    const auto chars = parse_rich_text("a<color=#ff0000>b<b>c</b></color>d<wave>", true);
    std::u32string codes;
    for (const auto& c : chars) codes.push_back(c.code);
    EXPECT_EQ(codes, U"abcd<wave>");
    EXPECT_FALSE(chars[0].color);
    ASSERT_TRUE(chars[1].color);
    EXPECT_EQ(*chars[1].color, (Color{1, 0, 0, 1}));
    // The c sits inside the bold tag, which is dropped without ending the colour around it.
    EXPECT_TRUE(chars[2].color);
    EXPECT_FALSE(chars[3].color);
    // malformed colours and plain texts keep the tag as written
    EXPECT_EQ(parse_rich_text("<color=#zz0000>x", true).size(), 16u);
    // With parsing off even a known tag is text: 3 + 1 + 4 = 8 characters.
    EXPECT_EQ(parse_rich_text("<b>x</b>", false).size(), 8u);
}

TEST(UiText, MetricsGrowWithTheStringAndTheSizeAndTagsTakeNoWidth) {
    // An empty set measures text as 0, which would make the comparisons below meaningless, so the
    // test stops here.
    ASSERT_FALSE(fonts().empty());
    const float one = text_width(fonts(), "Play", 36, false);
    EXPECT_GT(one, 0);
    EXPECT_GT(text_width(fonts(), "Play again", 36, false), one);
    EXPECT_NEAR(text_width(fonts(), "Play", 72, false), 2 * one, 0.01f);
    EXPECT_FLOAT_EQ(text_width(fonts(), "<color=#ffcc00>Play</color>", 36, true), one);
    EXPECT_FLOAT_EQ(text_width(fonts(), "<b>Play</b>", 36, true), one);
    // With rich text off the tags are drawn like other letters and add their width.
    EXPECT_GT(text_width(fonts(), "<b>Play</b>", 36, false), one);
    // the widest line counts
    EXPECT_FLOAT_EQ(text_width(fonts(), "Play\nPl", 36, false), one);
}

TEST(UiText, LatinAndVietnameseLettersHaveGlyphs) {
    const std::string letters = "AaZz09%+/ ÀÉÎÕÜçñ ăâđêôơư ĂÂĐÊÔƠƯ "
                                "ạảấầẩẫậắằẳẵặẹẻẽếềểễệỉịọỏốồổỗộớờởỡợụủứừửữựỳỵỷỹ";
    // The string's spaces are checked too, so the font needs an entry for the space as well. A
    // failure prints the code point in hex.
    for (char32_t c : utf8::decode(letters))
        EXPECT_TRUE(fonts().has_glyph(c)) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    // The ệ must add an advance of its own; a letter skipped in measuring would leave both widths
    // equal.
    EXPECT_GT(text_width(fonts(), "Việt Nam", 36, false), text_width(fonts(), "Vit Nam", 36, false));
}

TEST(UiText, WrappingBreaksAtSpacesAndAlignmentPlacesLines) {
    TextStyle style;
    style.size = 40;
    style.wrap = true;
    style.align = HorizontalAlign::Left;
    const float word = text_width(fonts(), "racer", 40, false);
    // Two and a half words wide: two words and the space between them fit, three words cannot.
    const vec2 box{word * 2.5f, 400};
    const auto block = lay_out_text(fonts(), "racer racer racer", style, {0, 0}, box);
    ASSERT_EQ(block.line_widths.size(), 2u);  // two words fit on a line, the third goes below
    // Y points up, so the first line has the larger pen y.
    EXPECT_GT(block.glyphs.front().pen.y, block.glyphs.back().pen.y);
    EXPECT_NEAR(block.glyphs.front().pen.x, 0, 1e-3f);

    style.align = HorizontalAlign::Right;
    const auto right = lay_out_text(fonts(), "racer", style, {0, 0}, box);
    // The box is 2.5 words wide, so a single right-aligned word starts 1.5 words in.
    EXPECT_NEAR(right.glyphs.front().pen.x, box.x - word, 1e-3f);

    // a word longer than the box is broken inside rather than overflowing forever
    const auto narrow = lay_out_text(fonts(), "knockabout", style, {0, 0}, {word, 400});
    EXPECT_GE(narrow.line_widths.size(), 2u);
    // Every piece must fit, not just the first; the small margin allows for float rounding.
    for (float w : narrow.line_widths) EXPECT_LE(w, word + 1e-3f);
}

TEST(UiText, MissingFontsFallBackWithOneLogLineEach) {
    LogCapture log;
    // The second path must exist on the machine running the test, since the glyph check below
    // depends on it.
    const FontSet fallback({"/nonexistent/Comfortaa-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(log.contains("/nonexistent/Comfortaa-Bold.ttf"));
    EXPECT_TRUE(fallback.has_glyph(U'ệ'));

    const FontSet none({"/nonexistent/a.ttf"});
    EXPECT_TRUE(none.empty());
    // A set with no fonts is still usable: text measures 0 wide, yet its layout keeps a height.
    EXPECT_EQ(text_width(none, "anything", 36, false), 0);
    EXPECT_GT(lay_out_text(none, "anything", {}, {0, 0}, {100, 100}).height, 0);
}

TEST(UiText, TheAtlasGrowsThenStartsAfreshWhenFull) {
    // The texture starts 64 pixels wide and may grow to 128, the limit checked at the end.
    GlyphAtlas atlas(fonts(), 64, 128);
    // Both counters are read before the first glyph is asked for, so that later values can be
    // compared with them.
    const auto generation = atlas.layout_generation();
    const auto version = atlas.texture().version;
    std::vector<GlyphRef> glyphs;
    for (char32_t c : utf8::decode("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) glyphs.push_back(fonts().find(c));
    const AtlasGlyph& a = atlas.glyph(glyphs[0], 32);
    EXPECT_FALSE(a.blank);
    EXPECT_GT(atlas.texture().version, version);
    // The same address means the second request found the stored entry. It is compared before the
    // loop below fills the atlas and makes it grow.
    EXPECT_EQ(&atlas.glyph(glyphs[0], 32), &a);  // cached
    for (auto g : glyphs) atlas.glyph(g, 32);
    EXPECT_EQ(atlas.texture().width, 128);
    EXPECT_GT(atlas.layout_generation(), generation);  // growing moved the glyphs
    // A space has nothing to draw, so its entry is marked blank instead of counting as a failure.
    EXPECT_TRUE(atlas.glyph(fonts().find(U' '), 32).blank);

    // 26 capitals at 64 pixels cannot all fit in 128x128: the atlas starts over instead of failing
    LogCapture log;
    // Size is part of what is asked for: the capitals already stored at 32 do not serve here. Each
    // is checked as it is returned, since a later one may restart the atlas.
    for (auto g : glyphs) EXPECT_FALSE(atlas.glyph(g, 64).blank);
    EXPECT_TRUE(log.contains("glyph atlas full"));
    EXPECT_LE(atlas.texture().width, 128);
}

TEST(UiText, TextsDrawGlyphsFromTheAtlasInTheirColour) {
    UiWorld u;
    Object& c = u.canvas();
    Object& label = u.world.create("Count", &c);
    UiWorld::rect(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
    auto& text = label.add<Text>();
    text.text = "<color=#00ff00>16</color>/32";
    text.rich_text = true;
    text.color = {1, 1, 1, 0.5f};
    // The label is complete before the canvas comes to life, and the draw list is read only after
    // a step.
    u.world.bring_to_life(c);
    u.world.step(kFrame);
    ASSERT_EQ(u.ui->draw_list().screen.size(), 1u);
    const auto& batch = std::get<UiBatch>(u.ui->draw_list().screen[0]);
    EXPECT_EQ(batch.texture, &u.ui->atlas().texture());
    // The tags draw nothing, leaving the five characters of 16/32 at six vertices each, or 30. The
    // assert also guards front() and back() below.
    ASSERT_EQ(batch.vertices.size(), 5u * 6);
    // The tag supplies the green, while the text's own alpha of 0.5 still applies.
    EXPECT_EQ(batch.vertices.front().color, (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(batch.vertices.back().color, (Color{1, 1, 1, 0.5f}));
    // centred in its box
    float lo = 1e9f, hi = -1e9f;
    for (const auto& v : batch.vertices) {
        lo = std::min(lo, v.position.x);
        hi = std::max(hi, v.position.x);
    }
    // The label is anchored at the screen's middle with no offset. The margin of 6 is there
    // because the quads' edges need not be as even as the advances.
    EXPECT_NEAR((lo + hi) / 2, 960, 6);
}

TEST(UiText, LargerTextGrowsTextsWhereTheyHaveRoomAndKeepsThemInsideTheirBoxes) {
    const float size = 40, scale = 1.25f;
    const std::string caption = "Reduced camera motion";
    // Measured at the unscaled size, so each box below is a multiple of the width the caption
    // already needs.
    const float own_width = text_width(fonts(), caption, size, false);
    struct Case {
        const char* what;
        bool wrap;
        vec2 box;
        float want_lo, want_hi;
    };
    for (const Case c : {
             // The full scale gives 40 * 1.25 = 50. A box 1.1 times the text's width stops it at
             // 40 * 1.1 = 44, and an upper limit of 49.9 shows that the full 50 was refused.
             Case{"room to spare: the full scale", false, {own_width * 2, 200}, 50, 50},
             Case{"a box a little wider than the text: as far as the box", false, {own_width * 1.1f, 200}, 43.9f, 44.1f},
             Case{"already wider than its box: its own size, never smaller", false, {own_width * 0.5f, 200}, 40, 40},
             Case{"wrapped, its lines nearly fill the box: less than the full scale", true, {own_width * 0.6f, size * 2.4f}, 40, 49.9f},
         }) {
        TextStyle style;
        style.size = size;
        style.wrap = c.wrap;
        const TextStyle shown = scaled_text_style(fonts(), caption, style, scale, c.box);
        EXPECT_GE(shown.size, c.want_lo) << c.what;
        EXPECT_LE(shown.size, c.want_hi) << c.what;
        // Text left at its own size may already overflow, as in the half-width box, and a wrapped
        // caption's full width is not the width of a line. Only unwrapped text that grew has to
        // fit.
        if (!c.wrap && shown.size > size) {
            EXPECT_LE(text_width(fonts(), caption, shown.size, false), c.box.x + 0.01f) << c.what;
        }
    }
    TextStyle style;
    style.size = size;
    // Both the scale of 0.5 and the tiny box press for a smaller size, and the style's 40 still
    // holds.
    EXPECT_FLOAT_EQ(scaled_text_style(fonts(), caption, style, 0.5f, {1, 1}).size, size);  // never shrinks
}

TEST(UiText, TheTextScaleRelaysOutTheShownTextsFromTheNextFrame) {
    UiWorld u;
    Object& c = u.canvas();
    Object& label = u.world.create("Title", &c);
    UiWorld::rect(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 200});
    auto& text = label.add<Text>();
    text.text = "SETTINGS";
    text.font_size = 60;
    u.world.bring_to_life(c);
    // Steps a frame before measuring, so each call sees the scale set just before it.
    auto drawn_width = [&] {
        u.world.step(kFrame);
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : std::get<UiBatch>(u.ui->draw_list().screen.at(0)).vertices) {
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
        }
        return hi - lo;
    };
    const float normal = drawn_width();
    EXPECT_FLOAT_EQ(u.ui->shown_text_style(label)->size, 60);

    u.ui->set_text_scale(1.25f);
    // The style answers at once, before another frame has run: 60 * 1.25 = 75.
    EXPECT_FLOAT_EQ(u.ui->shown_text_style(label)->size, 75);
    EXPECT_NEAR(drawn_width() / normal, 1.25f, 0.03f);
    EXPECT_EQ(u.ui->screen_rect(label)->size, vec2(1000, 200));  // taps land where they did

    u.ui->set_text_scale(1);
    // Going back to 1 restores the first width, so scales do not build up on one another.
    EXPECT_NEAR(drawn_width(), normal, 0.01f);
    label.set_active(false);
    // An inactive label has no shown style, so callers must check the result before reading it.
    EXPECT_FALSE(u.ui->shown_text_style(label));
}

}  // namespace
}  // namespace ka::test
