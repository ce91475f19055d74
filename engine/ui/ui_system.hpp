// The interface's part in the frame. In the render phase (before the renderer) it lays out every
// enabled canvas and rebuilds the UiDrawList service; between frames it takes touches: a touch is
// routed to the top-most element under it that stops touches, and belongs to that element's control
// (a button, slider or text input on it or on its nearest ancestor that has one) until it lifts.
//
// The input system offers every touch here first (screen pixels, origin bottom-left; install_ui connects
// the two) and keeps its own touch list as it is: a touch the interface took still counts as a touch,
// but as a claimed one that steers nothing and turns no camera.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/system.hpp"
#include "engine/core/world.hpp"
#include "engine/input/touch.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/glyph_atlas.hpp"
#include "engine/ui/label_layout.hpp"
#include "engine/ui/shapes.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/ui/ui_control.hpp"
#include "engine/ui/ui_layout.hpp"

namespace ka {

class Canvas;
class Label3D;
class TextInput;

// How the platform's text entry (an on-screen keyboard, SDL's text input) is opened and closed.
struct TextInputHooks {
    std::function<void()> start;
    std::function<void()> stop;
};

class UiSystem final : public System {
public:
    // Runs before the renderer (order 100), which draws what this builds.
    static constexpr int kOrder = 50;

    explicit UiSystem(World& world, const std::vector<std::string>& font_paths = FontSet::default_paths());
    ~UiSystem() override;

    int order() const override { return kOrder; }
    void render(World&) override;
    void scene_unloading(World&) override;

    // Returns whether the interface took the touch: a touch that begins on an element that stops
    // touches, and every later phase of it. Stationary phases change nothing.
    bool touch(TouchPhase phase, vec2 screen_position, int finger = 0);
    // Lets go of every touch without clicking (the app went to the background).
    void cancel_touches();

    // Keyboard for the focused text input.
    void text_typed(std::string_view utf8);
    void erase_last();
    void submit_text();
    void set_text_input_hooks(TextInputHooks hooks) { hooks_ = std::move(hooks); }
    TextInput* focused_input() const;

    // Where an element is on the screen now (its rectangle's bounds); nullopt when it is not shown.
    std::optional<ScreenRect> screen_rect(const Object& element);
    // The screen point at a fraction of an element's rectangle ((0.5, 0.5) the centre).
    std::optional<vec2> screen_point(const Object& element, vec2 fraction);
    // A scripted tap: where a tap on the object at the path goes down (the middle of its rectangle), or
    // why it cannot: no such object, inactive, not shown, no control, not interactable, covered.
    std::variant<vec2, std::string> tap_point(std::string_view path, bool for_typing = false);
    // After that tap lifted: nullopt when its button clicked through to an operation or its input took
    // the keyboard (then the text replaces the input's and is submitted), else the reason it did not.
    std::optional<std::string> tap_done(std::string_view path, const std::optional<std::string>& text);
    // Counts button clicks that reached their operation, with the object of the latest.
    int click_count() const { return click_count_; }
    Object* last_clicked() const { return last_clicked_.get(); }

    // The camera the name tags are seen through, given by the renderer each frame it draws the world;
    // until then labels draw at their own size.
    void set_label_view(const LabelView& view) { label_view_ = view; }
    // With nothing to draw it (a headless run), the interface is laid out for hit tests and taps but not
    // painted; name tags are then left where they were.
    void set_painting(bool on) { painting_ = on; }
    LabelLayout& label_layout() { return label_layout_; }
    // Larger text: every interface text and name tag is drawn this much larger from the next frame on
    // (1, the texts' own sizes, is the least). Rectangles, and so taps, stay where they are.
    void set_text_scale(float scale);
    float text_scale() const { return text_scale_; }
    // The style an element's text is drawn with now, its size under the text scale; nullopt when the
    // element has no enabled text or is not shown.
    std::optional<TextStyle> shown_text_style(const Object& element);

    const UiDrawList& draw_list() const { return draw_list_; }
    const UiLayout& layout() const { return layout_; }
    const FontSet& fonts() const { return fonts_; }
    const GlyphAtlas& atlas() const { return atlas_; }
    // One of the interface's own pictures ("ui/circle"); nullptr for other names.
    const Texture* shape(std::string_view path) const { return shapes_.find(path); }
    // The width of a string at a font size, in the same units as the size.
    float text_width(std::string_view text, float size, bool rich = false) const;

    // For the components: canvases and labels while enabled, the focused input.
    void add_canvas(Canvas& canvas);
    void remove_canvas(Canvas& canvas);
    void add_label(Label3D& label);
    void remove_label(Label3D& label);
    void focus(TextInput& input);
    void blur(TextInput& input);

private:
    friend UiSystem& install_ui(World& world);
    struct Capture {
        Handle<Object> element;
        Handle<Object> control;  // the object whose controls own the touch
    };
    void lay_out();
    void paint();
    std::vector<Canvas*> canvases_in_order() const;
    Object* control_owner(Object& hit) const;
    std::optional<ControlTouch> control_touch(const Capture& capture, vec2 screen_position) const;

    World& world_;
    FontSet fonts_;
    GlyphAtlas atlas_;
    UiShapes shapes_;
    UiLayout layout_;
    UiDrawList draw_list_;
    std::vector<Canvas*> canvases_;
    std::vector<Label3D*> labels_;
    std::optional<LabelView> label_view_;
    bool painting_ = true;
    LabelLayout label_layout_;
    float text_scale_ = 1;
    std::map<int, Capture> captures_;
    Handle<TextInput> focused_;
    TextInputHooks hooks_;
    Handle<Object> last_clicked_;
    int click_count_ = 0;
    struct ScriptedTap {
        Handle<Object> control;
        int clicks_before = 0;
    };
    std::map<std::string, ScriptedTap, std::less<>> scripted_taps_;
};

// Adds the UI system to the world and offers its draw list as the UiDrawList service. Install it before
// building scenes: canvases and name tags announce themselves to it when they are enabled.
UiSystem& install_ui(World& world);

}  // namespace ka
