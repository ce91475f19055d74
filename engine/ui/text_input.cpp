// Editing a text input; focus goes through the UI system so only one input takes the keyboard.
#include "engine/ui/text_input.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/field_io.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/utf8.hpp"

namespace ka {

// Goes through append(), so the limit and the control character filter apply here too. Unlike
// type_text(), it also works while the input is not interactable.
void TextInput::set_text(std::string_view text) {
    text_.clear();
    append(text);
}

void TextInput::type_text(std::string_view utf8_text) {
    if (interactable) append(utf8_text);
}

// Counts decoded characters rather than bytes. With a limit of 3 and "ab" held, adding "cde" keeps
// only the c. Control characters are skipped before the limit is tested, so they use up none of
// it.
void TextInput::append(std::string_view utf8_text) {
    std::size_t count = utf8::length(text_);
    for (char32_t c : utf8::decode(utf8_text)) {
        if (c < 0x20 || c == 0x7F) continue;  // a name has no line breaks or control characters
        if (character_limit > 0 && count >= static_cast<std::size_t>(character_limit)) break;
        utf8::append(text_, c);
        ++count;
    }
    show();
}

void TextInput::erase_last() {
    if (!interactable || text_.empty()) return;
    text_ = utf8::drop_last(text_);
    show();
}

void TextInput::focus() {
    if (focused_ || !accepts_touches()) return;
    // Set before the UI system is told, so a call back into focus() returns at once.
    focused_ = true;
    if (auto* ui = world().system<UiSystem>()) ui->focus(*this);
    show();
}

// The operation is called even if the input was not focused. Focus is cleared before blur(), so a
// nested submit() does not blur a second time.
bool TextInput::submit() {
    if (focused_) {
        focused_ = false;
        if (auto* ui = world().system<UiSystem>()) ui->blur(*this);
        show();
    }
    if (on_end_edit.empty() || !active_and_enabled()) return false;
    if (!invoke_operation(*on_end_edit.target, on_end_edit.call, OpArg{text_})) {
        log::error(object().path() + ": text input operation " + on_end_edit.call + " not found on " +
                   on_end_edit.target->path());
        return false;
    }
    return true;
}

// Gives up the keyboard without calling the end-edit operation.
void TextInput::on_disable() {
    if (!focused_) return;
    focused_ = false;
    if (auto* ui = world().system<UiSystem>()) ui->blur(*this);
}

bool TextInput::release(const ControlTouch& t) {
    if (t.inside) focus();
    return false;
}

// The caret is added to the displayed copy only, so text_ and the submitted argument never gain
// it.
void TextInput::show() {
    if (text_display) text_display->text = focused_ ? text_ + "|" : text_;
    if (placeholder) placeholder->set_active(text_.empty() && !focused_);
}

}  // namespace ka
