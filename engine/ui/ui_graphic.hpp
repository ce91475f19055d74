// What a component that shows something in a UI element implements: the painter calls it in draw order.
#pragma once
#include <optional>

#include "engine/ui/ui_rect.hpp"

namespace ka {

class UiPainter;

class UiGraphic {
public:
    virtual ~UiGraphic() = default;
    // Draws into the element's rectangle (its own space).
    virtual void paint(UiPainter& painter, const LocalRect& rect) = 0;
    // Whether a touch on the element stops here rather than passing to what lies below.
    virtual bool blocks_touches() const = 0;
    // The element's size when its object has no UiRect; none: such an element is not shown.
    virtual std::optional<vec2> size_without_rect() const { return std::nullopt; }
};

}  // namespace ka
