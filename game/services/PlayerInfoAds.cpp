/*
 * Turns a web answer into an optional country: bracket depth is checked first, then the text is
 * parsed, and a wrong shape at either stage gives nullopt rather than an exception.
 */
#include "game/services/PlayerInfoAds.hpp"

#include <nlohmann/json.hpp>

namespace knockabout {

namespace {

constexpr int kMaxDepth = 16;

// nlohmann's parser recurses per level; an answer nested deeper than any lookup service sends is
// refused before it is parsed.
bool nesting_within(const std::string& text, int cap) {
    int depth = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        // Brackets inside strings are not nesting, and an escaped quote does not end the string.
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            if (++depth > cap) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

}  // namespace

std::optional<PlayerInfoAds> PlayerInfoAds::CreateFromJSON(const std::string& jsonString) {
    if (!nesting_within(jsonString, kMaxDepth)) return std::nullopt;
    // The false turns parse exceptions off; bad text yields a discarded value, tested next.
    const auto json = nlohmann::json::parse(jsonString, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto it = json.find("country");
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return PlayerInfoAds{it->get<std::string>()};
}

}  // namespace knockabout
