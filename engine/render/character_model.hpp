// Builds a playable character from the character table: a hierarchy of mesh parts with its pivot
// at the feet, about 1.8 m tall, plus the animator that moves it.
#pragma once
#include "engine/core/component.hpp"
#include "engine/render/character_table.hpp"

namespace ka {

// Makes the body pieces under holder (a child "Model" holding Body, Body/Head, Body/ArmL, Body/ArmR,
// LegL and LegR) and brings them to life when holder is live. Returns the "Model" object.
Object& build_character(Object& holder, const CharacterSpec& figure);

class CharacterModel : public Component {
public:
    std::string type_name() const override { return "CharacterModel"; }
    void bind(Binding& b) override { b.field("index", index_); }
    void on_create() override;
    void on_copied(const Component& from) override;

    int index() const { return index_; }
    // Rebuilds the body pieces for another character.
    void set_index(int index);
    // The built figure, or nullptr when the index named no character.
    Object* model() const;

private:
    void build();

    int index_ = 0;
    int built_index_ = -1;
};

}  // namespace ka
