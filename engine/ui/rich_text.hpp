// Rich text: a string with <color=#rrggbb>..</color> tags turned into codepoints that carry their colour.
// <b>, <i> and <size=..> with their closing tags are accepted and ignored; anything else that looks
// like a tag is shown as written.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace ka {

struct StyledChar {
    char32_t code;
    std::optional<Color> color;  // from a colour tag; none: the text's own colour
};

// With rich off, every codepoint is kept as written.
std::vector<StyledChar> parse_rich_text(std::string_view text, bool rich);

}  // namespace ka
