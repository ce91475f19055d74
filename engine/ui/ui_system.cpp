// Layout, painting and touch routing for every canvas of the world.
#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/core/screen.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label3d.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/ui/ui_graphic.hpp"
#include "engine/ui/ui_painter.hpp"

namespace ka {

namespace {
// Lays out the canvases, paints them into the draw list and routes touches to controls. Touches
// and queries lay out again themselves, so they work on current positions and not on the last
// frame's. A finger that goes down on a control is captured through object handles, and its later
// phases go to that control wherever the finger moves. A scripted tap is two calls around a touch
// sent by the caller: tap_point gives the place and notes the click count, tap_done compares it.
template <class F>
void for_each_live_control(Object& o, F&& f) {
    // A handler may add components to its own object; an index and a freshly read size survive the
    // vector growing, which an iterator would not.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        auto& c = *o.components()[i];
        if (!c.active_and_enabled()) continue;
        if (auto* control = dynamic_cast<UiControl*>(&c); control && control->accepts_touches()) f(*control);
    }
}

// Does not ask accepts_touches: a control that takes none at the moment still owns the touch, so
// it does not fall through to a control further up.
bool has_control(const Object& o) {
    for (const auto& c : o.components())
        if (c->active_and_enabled() && dynamic_cast<UiControl*>(c.get())) return true;
    return false;
}
}  // namespace

// fonts_ is declared before atlas_ and is therefore ready when the atlas is built from it.
UiSystem::UiSystem(World& world, const std::vector<std::string>& font_paths)
    : world_(world), fonts_(font_paths), atlas_(fonts_) {}

UiSystem::~UiSystem() {
    // Withdraws the service only while it is still this system's list, leaving another one that
    // took its place.
    if (world_.service<UiDrawList>() == &draw_list_) world_.set_service<UiDrawList>(nullptr);
}

UiSystem& install_ui(World& world) {
    if (auto* existing = world.system<UiSystem>()) return *existing;
    auto& ui = world.add_system(std::make_unique<UiSystem>(world));
    world.set_service<UiDrawList>(&ui.draw_list_);
    // Touches are connected only if the input service exists by now, so it has to be set up before
    // this call.
    if (auto* input = world.service<InputSystem>()) {
        UiSystem* u = &ui;
        input->set_interface({
            [u](TouchPhase phase, vec2 at, int id) { return u->touch(phase, at, id); },
            [u](std::string_view path, bool for_typing) { return u->tap_point(path, for_typing); },
            [u](std::string_view path, const std::optional<std::string>& text) { return u->tap_done(path, text); },
        });
    }
    return ui;
}

// ---- the frame ----

void UiSystem::render(World&) {
    lay_out();
    if (!painting_) return;
    // Stays outside the attempts below: it consumes the frame's time step, which must count once
    // however often the frame is painted.
    if (label_view_)
        label_layout_.update(labels_, *label_view_, world_.time().unscaled_delta,
                             [this](std::string_view text, float size) { return text_width(text, size); });
    // A glyph that made the atlas grow moved the others: build the frame again with fresh coordinates.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto generation = atlas_.layout_generation();
        paint();
        // An unchanged generation means the coordinates written in this pass still hold. The limit
        // of three keeps a frame from repainting without end.
        if (atlas_.layout_generation() == generation) break;
    }
}

void UiSystem::lay_out() {
    const Screen* screen = world_.service<Screen>();
    layout_.build(canvases_in_order(), screen ? *screen : Screen{});
}

void UiSystem::paint() {
    // Each attempt starts from an empty list; otherwise a repeated pass would add everything
    // twice.
    draw_list_.clear();
    UiPainter painter(draw_list_, fonts_, atlas_);
    painter.set_text_scale(text_scale_);
    for (const UiNode& node : layout_.nodes()) {
        if (node.kind == UiNode::Kind::Model) {
            painter.model(*node.object, node.to_screen);
            continue;
        }
        Color tint;
        // The tint covers the graphics on the button's own object; child elements begin again with
        // their own.
        if (auto* button = node.object->get<Button>(); button && button->enabled()) tint = button->tint();
        painter.begin_element(node.to_screen, tint);
        for (const auto& c : node.object->components()) {
            if (!c->active_and_enabled()) continue;
            if (auto* graphic = dynamic_cast<UiGraphic*>(c.get())) graphic->paint(painter, node.rect);
        }
    }
    for (Label3D* label : labels_) {
        if (!label->active_and_enabled() || label->shown_alpha() < 0.01f) continue;
        Color color = label->color;
        // The label's own alpha and its shown alpha multiply: 0.8 and 0.5 draw at 0.4.
        color.a *= label->shown_alpha();
        painter.billboard_text(label->anchor(), label->text, label->size * label->shown_scale(), color,
                               label_view_ && is_players_label(*label));
    }
}

void UiSystem::scene_unloading(World&) {
    // The captures go without cancel calls, and later phases of those fingers are reported as not
    // taken. The scripted taps and click count stay, so tap_done can still recognise a click that
    // changed the scene.
    captures_.clear();
    focused_ = nullptr;
}

std::vector<Canvas*> UiSystem::canvases_in_order() const {
    std::vector<Canvas*> out = canvases_;
    // Stable, so canvases with equal sort_order keep the order in which they were added. Sorting a
    // copy leaves that order intact in canvases_.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
    return out;
}

// ---- touches ----

Object* UiSystem::control_owner(Object& hit) const {
    for (Object* o = &hit; o; o = o->parent()) {
        if (has_control(*o)) return o;
        // Checked after has_control, so a control on the canvas object itself still counts, while
        // nothing outside the canvas can claim the touch.
        if (o->get<Canvas>()) break;
    }
    return nullptr;
}

std::optional<ControlTouch> UiSystem::control_touch(const Capture& capture, vec2 screen_position) const {
    Object* element = capture.element.get();
    Object* control = capture.control.get();
    if (!element || !control) return std::nullopt;
    // Measured against the control, not the element that was hit: a touch on a caption inside a
    // button arrives in the button's coordinates.
    const UiNode* node = layout_.find(*control);
    if (!node) return std::nullopt;
    ControlTouch t;
    t.rect = node->rect;
    if (auto local = screen_to_element(*node, screen_position)) {
        t.local = *local;
        t.inside = node->rect.contains(*local);
    }
    return t;
}

bool UiSystem::touch(TouchPhase phase, vec2 screen_position, int finger) {
    if (phase == TouchPhase::Stationary) return captures_.count(finger) > 0;
    lay_out();
    if (phase == TouchPhase::Began) {
        // A finger that begins again without having lifted starts afresh.
        captures_.erase(finger);
        const UiNode* hit = layout_.hit(screen_position);
        Object* owner = hit ? control_owner(*hit->object) : nullptr;
        // Comes before the returns below, so a touch anywhere outside the edited input submits it,
        // even one the interface does not take. A touch on the input itself leaves the editing
        // alone.
        if (TextInput* editing = focused_.get(); editing && (!owner || owner != &editing->object())) editing->submit();
        if (!hit) return false;
        if (!owner) return true;
        Capture capture{hit->object, owner};
        captures_[finger] = capture;
        if (auto t = control_touch(capture, screen_position))
            for_each_live_control(*owner, [&](UiControl& c) { c.press(*t); });
        return true;
    }
    auto it = captures_.find(finger);
    if (it == captures_.end()) return false;
    const Capture capture = it->second;
    const auto t = control_touch(capture, screen_position);
    Object* owner = capture.control.get();
    if (phase == TouchPhase::Moved) {
        // A captured finger stays the interface's even when its control has gone or is hidden;
        // there is just nobody to tell.
        if (t && owner) for_each_live_control(*owner, [&](UiControl& c) { c.drag(*t); });
        return true;
    }
    // Erased before the handlers run, because they may change captures_ themselves and leave this
    // iterator dangling.
    captures_.erase(it);
    if (!owner) return true;
    // The control still exists but has no position, for instance because it was hidden during the
    // touch, so it is let go instead of clicked.
    if (!t) {
        for_each_live_control(*owner, [](UiControl& c) { c.cancel(); });
        return true;
    }
    bool clicked = false;
    // release stands left of the ||, so the remaining controls are released even after one has
    // reported a click.
    for_each_live_control(*owner, [&](UiControl& c) { clicked = c.release(*t) || clicked; });
    if (clicked) {
        ++click_count_;
        last_clicked_ = owner;
    }
    return true;
}

void UiSystem::cancel_touches() {
    for (auto& [finger, capture] : captures_)
        if (Object* owner = capture.control.get()) for_each_live_control(*owner, [](UiControl& c) { c.cancel(); });
    captures_.clear();
}

// ---- scripted taps ----

namespace {
// Also returns a control that accepts no touches, which lets tap_point tell "not interactable"
// from "no control".
UiControl* first_control(Object& o) {
    for (const auto& c : o.components())
        if (c->active_and_enabled())
            if (auto* control = dynamic_cast<UiControl*>(c.get())) return control;
    return nullptr;
}
}  // namespace

std::variant<vec2, std::string> UiSystem::tap_point(std::string_view path, bool for_typing) {
    Object* element = world_.find(path);
    if (!element) return std::string("there is no such object");
    if (!element->active_in_hierarchy()) return std::string("it is inactive");
    lay_out();
    const UiNode* node = layout_.find(*element);
    if (!node || node->kind != UiNode::Kind::Element) return std::string("it is not on a shown canvas");
    Object* owner = control_owner(*element);
    if (!owner) return std::string("it is not a button, slider or text input");
    UiControl* control = first_control(*owner);
    if (!control || !control->accepts_touches()) return std::string("it is not interactable");
    if (for_typing && !owner->get<TextInput>()) return std::string("it is not a text input");
    // The middle of the named element, which may be a caption inside the control: a rectangle from
    // (0, 0) with size (100, 40) gives the local point (50, 20).
    const vec2 at = element_to_screen(*node, node->rect.min + node->rect.size * 0.5f);
    const UiNode* hit = layout_.hit(at);
    if (!hit) return std::string("nothing takes touches at its middle");
    Object* hit_owner = control_owner(*hit->object);
    // Compares owners, not elements: a caption lying over its button's middle still leads to the
    // same button, whereas another control or a plain blocking image does not.
    if (hit_owner != owner) return "it is covered by " + hit->object->path();
    // The count before the tap is the baseline: noted at 4 and found at 5 or more, a click went
    // through. Tapping the same path again replaces the entry.
    scripted_taps_[std::string(path)] = {owner, click_count_};
    return at;
}

std::optional<std::string> UiSystem::tap_done(std::string_view path, const std::optional<std::string>& text) {
    const auto found = scripted_taps_.find(path);
    if (found == scripted_taps_.end()) return std::string("it was never tapped");
    const ScriptedTap tap = found->second;
    // Each tap can be asked about once; a second call reports that it was never tapped.
    scripted_taps_.erase(found);
    // A click may have hidden its button or replaced the whole scene: it counts all the same.
    if (!text && click_count_ > tap.clicks_before) return std::nullopt;
    Object* owner = tap.control.get();
    if (!owner) return std::string("it was removed before the tap lifted");
    if (auto* input = owner->get<TextInput>()) {
        if (focused_input() != input) return std::string("the text input did not take the keyboard");
        if (text) {
            input->set_text(*text);
            input->submit();
        }
        return std::nullopt;
    }
    if (text) return std::string("it is not a text input");
    // Reached only without a rise in the click count, since a rise has already returned above.
    if (owner->get<Button>()) return std::string("the click reached no operation");
    // Other controls, such as a slider, have no click to wait for: still existing is enough.
    return std::nullopt;
}

// ---- text entry ----

void UiSystem::focus(TextInput& input) {
    TextInput* previous = focused_.get();
    if (previous == &input) return;
    // Set before the previous input submits: should that submit call blur, blur finds another
    // input focused and leaves text entry open. For the same reason start runs only when nothing
    // was focused before.
    focused_ = &input;
    if (previous) previous->submit();
    if (!previous && hooks_.start) hooks_.start();
}

void UiSystem::blur(TextInput& input) {
    // A late blur from an input that has already lost the focus must not close text entry for its
    // successor.
    if (focused_.get() != &input) return;
    focused_ = nullptr;
    if (hooks_.stop) hooks_.stop();
}

TextInput* UiSystem::focused_input() const { return focused_.get(); }

void UiSystem::text_typed(std::string_view utf8) {
    if (auto* input = focused_.get()) input->type_text(utf8);
}

void UiSystem::erase_last() {
    if (auto* input = focused_.get()) input->erase_last();
}

void UiSystem::submit_text() {
    if (auto* input = focused_.get()) input->submit();
}

// ---- queries and registration ----

std::optional<ScreenRect> UiSystem::screen_rect(const Object& element) {
    lay_out();
    const UiNode* node = layout_.find(element);
    if (!node || node->kind != UiNode::Kind::Element) return std::nullopt;
    // Starts inside out so that the first corner sets both bounds. All four corners are needed
    // because the element may be turned: 100 by 40 after a quarter turn gives bounds of 40 by 100.
    vec2 lo(1e30f), hi(-1e30f);
    for (vec2 corner : {node->rect.min, vec2(node->rect.max().x, node->rect.min.y), node->rect.max(),
                        vec2(node->rect.min.x, node->rect.max().y)}) {
        const vec2 p = element_to_screen(*node, corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return ScreenRect{lo, hi - lo};
}

std::optional<vec2> UiSystem::screen_point(const Object& element, vec2 fraction) {
    lay_out();
    const UiNode* node = layout_.find(element);
    if (!node || node->kind != UiNode::Kind::Element) return std::nullopt;
    // The fraction is not clamped: (1, 0) is the bottom-right corner, and values beyond 0 to 1
    // give points outside the rectangle.
    return element_to_screen(*node, node->rect.min + fraction * node->rect.size);
}

void UiSystem::set_text_scale(float scale) {
    text_scale_ = std::max(scale, 1.f);
    // The label layout holds its own copy of the scale, so both have to change together.
    label_layout_.text_scale = text_scale_;
}

std::optional<TextStyle> UiSystem::shown_text_style(const Object& element) {
    lay_out();
    const UiNode* node = layout_.find(element);
    const Text* text = element.get<Text>();
    if (!node || node->kind != UiNode::Kind::Element || !text || !text->active_and_enabled()) return std::nullopt;
    // The same call as in UiPainter::text, with the element's rectangle as the box, so the two
    // must stay alike.
    return scaled_text_style(fonts_, text->text, text->style(), text_scale_, node->rect.size);
}

float UiSystem::text_width(std::string_view text, float size, bool rich) const {
    // The ka:: is needed: inside the class the plain name finds this member and not the free
    // function.
    return ka::text_width(fonts_, text, size, rich);
}

void UiSystem::add_canvas(Canvas& canvas) {
    // Adding twice has no effect, so a canvas is not laid out twice. The list holds plain
    // pointers, so a canvas must be removed before it is destroyed.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}
void UiSystem::remove_canvas(Canvas& canvas) { std::erase(canvases_, &canvas); }
void UiSystem::add_label(Label3D& label) {
    if (std::find(labels_.begin(), labels_.end(), &label) == labels_.end()) labels_.push_back(&label);
}
void UiSystem::remove_label(Label3D& label) { std::erase(labels_, &label); }

}  // namespace ka
