// Character counting and splicing for the text tween.
#include "engine/tween/text_reveal.hpp"

#include <algorithm>
#include <cmath>

namespace ka {

namespace {
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t code_points(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !is_continuation(c); }));
}

// Byte offset where code point number n starts (the size when s has fewer).
std::size_t offset_of(std::string_view s, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (is_continuation(s[i])) continue;
        if (seen == n) return i;
        ++seen;
    }
    return s.size();
}
}  // namespace

std::string reveal_text(std::string_view from, std::string_view to, float p) {
    const std::size_t length = code_points(to);
    const long wanted = std::lround(static_cast<double>(p) * static_cast<double>(length));
    const std::size_t shown = static_cast<std::size_t>(std::clamp<long>(wanted, 0, static_cast<long>(length)));
    std::string out(to.substr(0, offset_of(to, shown)));
    out += from.substr(offset_of(from, shown));
    return out;
}

}  // namespace ka
