// The text tween's rule: new characters replace old ones from the left; the old tail stays until then.
#include <gtest/gtest.h>

#include "engine/tween/text_reveal.hpp"

using ka::reveal_text;

TEST(RevealText, NewCharactersReplaceOldOnesFromTheLeft) {
    struct Case {
        const char* from;
        const char* to;
        float p;
        const char* shown;
    };
    const Case cases[] = {
        {"100", "250", 0.f, "100"},
        {"100", "250", 0.16f, "100"},   // round(0.48) = 0
        {"100", "250", 0.17f, "200"},   // round(0.51) = 1
        {"100", "250", 0.5f, "250"},    // round(1.5) = 2: "25" then the old "0"
        {"100", "250", 1.f, "250"},
        {"5", "120", 0.34f, "1"},       // the old text has nothing left after one character
        {"5", "120", 0.67f, "12"},
        {"12345", "9", 0.4f, "12345"},  // round(0.4) = 0
        {"12345", "9", 0.6f, "92345"},  // the old tail stays; the tween's end writes "9" exactly
        {"", "42", 0.5f, "4"},
        {"42", "", 0.5f, "42"},
        {"Nam", "Đức", 0.34f, "Đam"},   // code points, not bytes
        {"Nam", "Đức", 0.67f, "Đứm"},
        {"100", "250", 1.1f, "250"},    // overshooting curves clamp to the whole new text
        {"100", "250", -0.2f, "100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reveal_text(c.from, c.to, c.p), c.shown) << c.from << " -> " << c.to << " at " << c.p;
}
