// Character portraits ("nv/<n>"): drawn from the 3D model when a GL context exists, painted in
// software from the character's colours otherwise, so the picture exists in headless runs too.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/texture.hpp"
#include "engine/render/character_table.hpp"

namespace ka {

class Renderer;
class Resources;

inline constexpr int kPortraitSize = 256;

// A flat picture of the character's head and shoulders, row 0 at the top.
Texture paint_portrait(const CharacterSpec& figure, int size = kPortraitSize);

// Serves "nv/<n>" to the resources. It keeps its own copy of the table and forgets the renderer
// when the renderer goes, falling back to painting.
class PortraitSource {
public:
    explicit PortraitSource(CharacterTable table) : table_(std::move(table)) {}
    void attach(Renderer* renderer) { renderer_ = renderer; }
    void set_table(CharacterTable table) { table_ = std::move(table); }
    // rest is what follows "nv/": a character index in decimal. nullopt when it names none.
    std::optional<Texture> make(const std::string& rest) const;

private:
    CharacterTable table_;
    Renderer* renderer_ = nullptr;
};

void register_portraits(Resources& resources, std::shared_ptr<PortraitSource> source);

}  // namespace ka
