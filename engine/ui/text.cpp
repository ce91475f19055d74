// A text's layout settings and its drawing.
#include "engine/ui/text.hpp"

#include "engine/ui/ui_painter.hpp"

namespace ka {

TextStyle Text::style() const {
    TextStyle s;
    s.size = font_size;
    s.rich = rich_text;
    s.align = align;
    s.vertical = vertical_align;
    s.wrap = wrap;
    s.line_spacing = line_spacing;
    return s;
}

void Text::paint(UiPainter& painter, const LocalRect& rect) { painter.text(text, style(), rect, color); }

}  // namespace ka
