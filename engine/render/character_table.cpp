// Reading the character table.
#include "engine/render/character_table.hpp"

#include <array>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/scene/content.hpp"

namespace ka {

namespace {

// Reads the list of playable characters from JSON and serves its entries by index. load fetches
// the document, from_json turns each list element into one CharacterSpec, and find hands out
// pointers to the results. Problems are gathered as texts instead of stopping the read, and load
// logs them, so one bad entry costs just its own looks. Names of bodies, faces and hats are
// matched through the fixed arrays below by lookup, which compares exactly, including case.
template <class E, std::size_t N>
std::optional<E> lookup(const std::array<std::pair<const char*, E>, N>& names, const std::string& text) {
    for (const auto& [name, value] : names)
        if (text == name) return value;
    return std::nullopt;
}

// The array size is written out and must grow with each new entry. A size larger than the list
// would leave null names at the end, which lookup cannot compare with a string. A new shape also
// needs its case in build_torso.
const std::array<std::pair<const char*, BodyShape>, 6> kBodies{{{"bean", BodyShape::Bean},
                                                               {"round", BodyShape::Round},
                                                               {"block", BodyShape::Block},
                                                               {"tall", BodyShape::Tall},
                                                               {"barrel", BodyShape::Barrel},
                                                               {"pear", BodyShape::Pear}}};
// As with the bodies, a new face needs a name here and a case in build_face.
const std::array<std::pair<const char*, FaceStyle>, 7> kFaces{{{"dots", FaceStyle::Dots},
                                                              {"big", FaceStyle::Big},
                                                              {"sleepy", FaceStyle::Sleepy},
                                                              {"angry", FaceStyle::Angry},
                                                              {"visor", FaceStyle::Visor},
                                                              {"cyclops", FaceStyle::Cyclops},
                                                              {"happy", FaceStyle::Happy}}};
// These are the spellings the JSON has to use, such as "top_hat" with an underscore; build_hat
// holds the matching cases.
const std::array<std::pair<const char*, HatStyle>, 14> kHats{{{"none", HatStyle::None},
                                                             {"cap", HatStyle::Cap},
                                                             {"top_hat", HatStyle::TopHat},
                                                             {"crown", HatStyle::Crown},
                                                             {"party", HatStyle::Party},
                                                             {"beanie", HatStyle::Beanie},
                                                             {"horns", HatStyle::Horns},
                                                             {"halo", HatStyle::Halo},
                                                             {"antenna", HatStyle::Antenna},
                                                             {"bunny", HatStyle::Bunny},
                                                             {"mohawk", HatStyle::Mohawk},
                                                             {"chef", HatStyle::Chef},
                                                             {"helmet", HatStyle::Helmet},
                                                             {"propeller", HatStyle::Propeller}}};

// Returns 0 to 15, or -1 for a character that is no hex digit, which cannot collide with a valid
// value.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Accepts exactly "#" and six hex digits in either case; a short form such as "#fff" gives
// nullopt. "#ff8000" becomes 1, 128 / 255 = about 0.502, and 0, with alpha fixed at 1.
std::optional<Color> parse_hex_color(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::array<float, 3> rgb{};
    for (int i = 0; i < 3; ++i) {
        // Skips the "#" and takes two digits per channel: for i = 1 these are characters 3 and 4.
        const int hi = hex_digit(text[1 + 2 * i]), lo = hex_digit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        rgb[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return Color{rgb[0], rgb[1], rgb[2], 1};
}

// Appends to errors and leaves what is already there. The result has one entry per list element,
// or none when the list itself is missing or not an array.
CharacterTable CharacterTable::from_json(const nlohmann::json& document, std::vector<std::string>& errors) {
    CharacterTable table;
    // Testing contains first is required: operator[] on a const JSON object must not be used with
    // a key that is absent.
    const auto* list = document.is_object() && document.contains("characters") ? &document["characters"] : nullptr;
    if (!list || !list->is_array()) {
        errors.push_back("the table needs a \"characters\" list");
        return table;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& e = (*list)[i];
        // Counts from 0, so the number in a message is the index that find takes.
        const std::string where = "character " + std::to_string(i);
        // A bad entry keeps its place with plain looks, so the indices after it still name the right characters.
        table.entries_.emplace_back();
        // Valid until the next emplace_back, which may move the entries; each round takes a new
        // reference.
        CharacterSpec& figure = table.entries_.back();
        if (!e.is_object()) {
            errors.push_back(where + " is not an object");
            continue;
        }
        // A missing key and a value that is no string both read as "". For body, face and hat that
        // matches no name and is reported, while an empty character name passes without a message.
        auto text = [&](const char* key) { return e.contains(key) && e[key].is_string() ? e[key].get<std::string>() : ""; };
        figure.name = text("name");
        const auto body = lookup(kBodies, text("body"));
        const auto face = lookup(kFaces, text("face"));
        const auto hat = lookup(kHats, text("hat"));
        if (!body) errors.push_back(where + ": unknown body \"" + text("body") + "\"");
        if (!face) errors.push_back(where + ": unknown face \"" + text("face") + "\"");
        if (!hat) errors.push_back(where + ": unknown hat \"" + text("hat") + "\"");
        // Without "colors" this is a null value, so the is_object test below fails and each of the
        // four colours is reported. The const reference keeps the temporary alive for the rest of
        // the round.
        const auto& colors = e.contains("colors") ? e["colors"] : nlohmann::json();
        auto color = [&](const char* key, Color& out) {
            const auto parsed = colors.is_object() && colors.contains(key) && colors[key].is_string()
                                    ? parse_hex_color(colors[key].get<std::string>())
                                    : std::nullopt;
            // A colour that fails to parse leaves out untouched, so the palette's default stays.
            if (parsed) out = *parsed;
            else errors.push_back(where + ": colour \"" + key + "\" must be \"#rrggbb\"");
        };
        color("body", figure.colors.body);
        color("belly", figure.colors.belly);
        color("limbs", figure.colors.limbs);
        color("accent", figure.colors.accent);
        // These fallbacks are the plain looks: an unknown hat, for instance, is reported above and
        // then becomes None.
        figure.body = body.value_or(BodyShape::Bean);
        figure.face = face.value_or(FaceStyle::Dots);
        figure.hat = hat.value_or(HatStyle::None);
    }
    return table;
}

// Without a document the table is empty and find returns nullptr for every index. Entry errors are
// logged, but the table is still returned and usable.
CharacterTable CharacterTable::load(Content& content) {
    const auto* document = content.document("characters/characters.json");
    if (!document) return {};
    std::vector<std::string> errors;
    CharacterTable table = from_json(*document, errors);
    for (const auto& e : errors) log::error("characters/characters.json: " + e);
    return table;
}

// The pointer refers into the table's own storage, so it must not outlive the table. The range
// test comes before the cast because a negative index would turn into a huge unsigned one.
const CharacterSpec* CharacterTable::find(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    return &entries_[static_cast<std::size_t>(index)];
}

}  // namespace ka
