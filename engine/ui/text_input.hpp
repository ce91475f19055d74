// A one-line UI text input (the player's name). A tap focuses it and the platform's text entry opens;
// typed text is appended up to the character limit (in characters, 0 for none); ending the edit (the
// return key, a tap elsewhere, or submit()) calls the wired operation with the text as the argument.
// It shows its text through a Text element, with a caret while focused, and a placeholder object
// while empty and unfocused.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_control.hpp"

namespace ka {

class TextInput : public Component, public UiControl {
public:
    std::string type_name() const override { return "TextInput"; }
    void bind(Binding& b) override {
        b.field("text", text_);
        b.field("character_limit", character_limit);
        b.field("interactable", interactable);
        b.field("on_end_edit", on_end_edit);
        b.field("text_display", text_display);
        b.field("placeholder", placeholder);
    }
    void on_enable() override { show(); }
    void on_disable() override;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit) without ending an edit.
    void set_text(std::string_view text);
    void type_text(std::string_view utf8);
    void erase_last();
    // Ends the edit; returns true when the wired operation received the text.
    bool submit();
    bool focused() const { return focused_; }
    void focus();

    bool accepts_touches() const override { return interactable && active_and_enabled(); }
    bool release(const ControlTouch& t) override;

    int character_limit = 0;
    bool interactable = true;
    Wiring on_end_edit;
    Text* text_display = nullptr;
    Object* placeholder = nullptr;

private:
    void append(std::string_view utf8_text);
    void show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace ka
