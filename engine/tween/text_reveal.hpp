// The text tween's rule: the new text replaces the old one character by character, left to right.
#pragma once
#include <string>
#include <string_view>

namespace ka {

// At progress p the first round(p × length of `to`) characters are `to`'s, clamped to [0, that length];
// after them come the characters of `from` from the same position on, if it has any there. Characters
// are UTF-8 code points, so accented names never split.
std::string reveal_text(std::string_view from, std::string_view to, float p);

}  // namespace ka
