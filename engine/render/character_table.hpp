// The table of playable characters (content/characters/characters.json): for each character index,
// its body shape, colours, face and hat. The character builder turns an entry into a model.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.hpp"

namespace ka {

class Content;

enum class BodyShape { Bean, Round, Block, Tall, Barrel, Pear };
enum class FaceStyle { Dots, Big, Sleepy, Angry, Visor, Cyclops, Happy };
enum class HatStyle { None, Cap, TopHat, Crown, Party, Beanie, Horns, Halo, Antenna, Bunny, Mohawk, Chef, Helmet, Propeller };

struct CharacterPalette {
    Color body{0.95f, 0.95f, 0.95f, 1};    // torso and head
    Color belly{1, 1, 1, 1};               // front patch or shirt
    Color limbs{0.85f, 0.85f, 0.85f, 1};   // arms and legs
    Color accent{0.3f, 0.3f, 0.3f, 1};     // hat, shoes, visor
};

struct CharacterSpec {
    std::string name;
    BodyShape body = BodyShape::Bean;
    FaceStyle face = FaceStyle::Dots;
    HatStyle hat = HatStyle::None;
    CharacterPalette colors;
};

class CharacterTable {
public:
    // Reads the table; each problem becomes one entry of errors and the bad value a plain default.
    static CharacterTable from_json(const nlohmann::json& document, std::vector<std::string>& errors);
    // "characters/characters.json" from the content folder; an empty table and a log line on failure.
    static CharacterTable load(Content& content);

    int size() const { return static_cast<int>(entries_.size()); }
    // nullptr when the index is out of range.
    const CharacterSpec* find(int index) const;
    const std::vector<CharacterSpec>& entries() const { return entries_; }

private:
    std::vector<CharacterSpec> entries_;
};

std::optional<Color> parse_hex_color(const std::string& text);

}  // namespace ka
