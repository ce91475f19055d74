// UTF-8 decoding and encoding for texts, names typed by the player and glyph lookups.
#pragma once
#include <string>
#include <string_view>

namespace ka::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the whole string; malformed or overlong sequences become U+FFFD, one per bad byte.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view codepoints);
void append(std::string& out, char32_t codepoint);
// Number of codepoints, counting malformed bytes as one each.
std::size_t length(std::string_view text);
// The text without its last codepoint.
std::string drop_last(std::string_view text);

}  // namespace ka::utf8
