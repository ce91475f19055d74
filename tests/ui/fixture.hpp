// A headless world with the UI installed and a screen of a chosen size, plus quick element builders.
#pragma once
#include <memory>
#include <string>

#include "engine/core/screen.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"

namespace ka::test {

inline constexpr float kFrame = 1.f / 60.f;

struct UiWorld {
    explicit UiWorld(int width = 1920, int height = 1080) {
        screen.width = width;
        screen.height = height;
        world.set_service<Screen>(&screen);
        ui = &install_ui(world);
    }

    Object& canvas(const std::string& name = "Canvas", int sort_order = 0) {
        Object& o = world.create(name);
        o.add<Canvas>().sort_order = sort_order;
        return o;
    }
    static UiRect& rect(Object& o, vec2 anchor_min, vec2 anchor_max, vec2 position, vec2 size,
                        vec2 pivot = {0.5f, 0.5f}) {
        auto& r = o.add<UiRect>();
        r.anchor_min = anchor_min;
        r.anchor_max = anchor_max;
        r.anchored_position = position;
        r.size = size;
        r.pivot = pivot;
        return r;
    }
    // A centred element with an image.
    Object& panel(Object& parent, const std::string& name, vec2 position, vec2 size) {
        Object& o = world.create(name, &parent);
        rect(o, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        o.add<Image>();
        return o;
    }

    Screen screen;
    World world;
    UiSystem* ui = nullptr;
};

// Counts the calls of its operations and keeps the last argument.
class Receiver : public Component {
public:
    std::string type_name() const override { return "Receiver"; }
    void bind(Binding& b) override {
        b.operation("Hit", [this](const OpArg& a) {
            ++calls;
            last = a;
        });
    }
    int calls = 0;
    OpArg last;
};

}  // namespace ka::test
