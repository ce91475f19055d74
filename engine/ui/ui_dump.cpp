// Walking the scene for the interface dump.
#include "engine/ui/ui_dump.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace ka {

namespace {

// Carriage returns are dropped, so a "\r\n" pair comes out as a single written \n.
std::string one_line(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c != '\r') out += c;
    }
    return out;
}

// Writes an object's own lines before its children's. An inactive object ends the walk there, so
// nothing below it is listed.
void describe(const Object& o, std::vector<std::string>& out) {
    if (!o.active_in_hierarchy()) return;
    std::string operations;
    bool has_button = false, on = false;
    for (const auto& c : o.components()) {
        if (!c->active_and_enabled()) continue;
        if (auto* text = dynamic_cast<const Text*>(c.get())) out.push_back("text " + o.path() + " " + one_line(text->text));
        if (auto* button = dynamic_cast<const Button*>(c.get())) {
            has_button = true;
            // Several buttons on one object share one line: it says on if at least one enabled
            // button is interactable, and lists the operations of them all. Text lines are added
            // straight away, so they come before the button line.
            on = on || button->interactable;
            if (!button->on_click.call.empty()) operations += " " + button->on_click.call;
        }
    }
    if (has_button) out.push_back("button " + o.path() + (on ? " on" : " off") + operations);
    for (const auto& child : o.children()) describe(*child, out);
}

}  // namespace

std::vector<std::string> ui_dump_lines(const World& world) {
    std::vector<std::string> out;
    for (const auto& root : world.roots()) describe(*root, out);
    return out;
}

}  // namespace ka
