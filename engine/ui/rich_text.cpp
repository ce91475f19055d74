// Tag parsing for rich texts: a stack of colours, tags recognised only when well formed.
#include "engine/ui/rich_text.hpp"

#include <string>

#include "engine/ui/utf8.hpp"

namespace ka {

namespace {
// Turns UTF-8 text into a list of code points, each paired with the colour in force where it
// stands. Colour tags push and pop a stack, so closing an inner colour brings back the outer one.
// A tag that is not recognised stays in the output as ordinary characters.
int hex(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

std::optional<Color> parse_hex_color(std::u32string_view s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 1; i < s.size(); i += 2) {
        const int hi = hex(s[i]), lo = hex(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Index i runs 1, 3, 5, 7 and maps to channels 0 to 3. "#ff8000" gives 1, 0.502, 0, and
        // alpha keeps its default of 1.
        v[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return Color{v[0], v[1], v[2], v[3]};
}

bool ignored_tag(std::u32string_view tag) {
    static const std::u32string kNames[] = {U"b", U"/b", U"i", U"/i", U"/size"};
    for (const auto& n : kNames)
        if (tag == n) return true;
    // "size=12.5" is swallowed without effect, while "size=" and "size=-4" fail and show as text.
    if (tag.size() > 5 && tag.substr(0, 5) == U"size=") {
        for (char32_t c : tag.substr(5))
            if (!(c >= '0' && c <= '9') && c != '.') return false;
        return true;
    }
    return false;
}
}  // namespace

std::vector<StyledChar> parse_rich_text(std::string_view text, bool rich) {
    const std::u32string codes = utf8::decode(text);
    std::vector<StyledChar> out;
    out.reserve(codes.size());
    std::vector<Color> colors;
    auto current = [&]() -> std::optional<Color> {
        // No colour means no tag applies here, which leaves the choice to the caller.
        if (colors.empty()) return std::nullopt;
        return colors.back();
    };
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (rich && codes[i] == '<') {
            const auto close = codes.find('>', i + 1);
            if (close != std::u32string::npos) {
                const std::u32string_view tag(codes.data() + i + 1, close - i - 1);
                bool consumed = false;
                if (tag.size() > 6 && tag.substr(0, 6) == U"color=") {
                    if (auto c = parse_hex_color(tag.substr(6))) {
                        colors.push_back(*c);
                        consumed = true;
                    }
                } else if (tag == U"/color") {
                    // A stray closing tag is swallowed even when no colour is open.
                    if (!colors.empty()) colors.pop_back();
                    consumed = true;
                } else if (ignored_tag(tag)) {
                    consumed = true;
                }
                if (consumed) {
                    // The loop's own increment then steps past the '>'.
                    i = close;
                    continue;
                }
            }
        }
        // Only the '<' of a rejected tag is emitted and scanning resumes right after it, so
        // "<<b>x" yields "<x".
        out.push_back({codes[i], current()});
    }
    return out;
}

}  // namespace ka
