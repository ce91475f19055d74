// The layout walk and the hit test over its result.
#include "engine/ui/ui_layout.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/ui/ui_control.hpp"
#include "engine/ui/ui_graphic.hpp"

namespace ka {

namespace {
// Flattens the object trees of the canvases into one list of nodes, parents before their children
// and siblings in order, multiplying matrices on the way down so that each node maps straight to
// the screen. The same list serves painting from the front and the hit test from the back, so what
// is drawn last is asked first. Nodes keep plain object pointers, and find and hit return pointers
// into the list: a new build ends the validity of both.
bool nested(const Canvas& canvas) {
    const Object* parent = canvas.object().parent();
    return parent && canvas_of(*parent);
}

template <class T>
bool has_live(const Object& o, bool (*accept)(T&)) {
    for (const auto& c : o.components()) {
        if (!c->active_and_enabled()) continue;
        if (auto* t = dynamic_cast<T*>(c.get()); t && accept(*t)) return true;
    }
    return false;
}

bool stops_touches(const Object& o) {
    return has_live<UiGraphic>(o, [](UiGraphic& g) { return g.blocks_touches(); }) ||
           has_live<UiControl>(o, [](UiControl&) { return true; });
}

// Disabled components count here, unlike in has_live: switching a control off must not turn its
// object into 3D content.
bool shows_ui(const Object& o) {
    for (const auto& c : o.components())
        if (dynamic_cast<UiGraphic*>(c.get()) || dynamic_cast<UiControl*>(c.get())) return true;
    return false;
}

// The first graphic that offers a size wins, enabled or not, so disabling an image leaves its
// element and children in the layout.
std::optional<vec2> size_without_rect(const Object& o) {
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<UiGraphic*>(c.get()))
            if (auto size = g->size_without_rect()) return size;
    return std::nullopt;
}
}  // namespace

void UiLayout::build(const std::vector<Canvas*>& canvases, const Screen& screen) {
    nodes_.clear();
    for (Canvas* canvas : canvases) {
        if (!canvas->active_and_enabled() || nested(*canvas)) continue;
        const CanvasFrame frame = canvas->frame(screen);
        UiNode root;
        root.object = &canvas->object();
        root.to_screen = frame.to_screen();
        root.rect = {{0, 0}, frame.size};
        nodes_.push_back(root);
        add_children(canvas->object(), root.to_screen, root.rect);
    }
}

void UiLayout::add_children(const Object& parent, const glm::mat4& parent_to_screen, const LocalRect& parent_rect) {
    for (const auto& child_ptr : parent.children()) {
        Object& child = *child_ptr;
        if (!child.active_self() || child.destroy_pending()) continue;
        const auto* rect = child.get<UiRect>();
        const auto implicit_size = rect ? std::nullopt : size_without_rect(child);
        if (rect || implicit_size) {
            UiNode node;
            node.object = &child;
            node.to_screen = parent_to_screen * (rect ? rect->to_parent(parent_rect)
                                                      : centred_to_parent(child.transform, parent_rect));
            node.rect = rect ? rect->local_rect(parent_rect) : centred_rect(*implicit_size);
            nodes_.push_back(node);
            // Hands down the local node, not the entry in nodes_: the recursion appends to that
            // vector and may move its entries.
            add_children(child, node.to_screen, node.rect);
        } else if (shows_ui(child)) {
            // build clears nodes_ but not reported_, so an object is logged once however often the
            // layout runs. Its children are left out with it.
            if (reported_.insert(child.id()).second)
                log::error(child.path() + ": a UI control needs a UiRect or an image or text to size it; it is not shown");
        } else if (!child.components().empty() || child.child_count() > 0) {
            // The walk stops here: one node stands for the whole subtree, and the painter receives
            // its root.
            nodes_.push_back({UiNode::Kind::Model, &child, parent_to_screen * child.transform.local_matrix(), {}});
        }
    }
}

const UiNode* UiLayout::find(const Object& object) const {
    for (const auto& n : nodes_)
        if (n.object == &object) return &n;
    return nullptr;
}

const UiNode* UiLayout::hit(vec2 screen_position) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (it->kind != UiNode::Kind::Element || !stops_touches(*it->object)) continue;
        const auto local = screen_to_element(*it, screen_position);
        if (local && it->rect.contains(*local)) return &*it;
    }
    return nullptr;
}

vec2 element_to_screen(const UiNode& node, vec2 local) { return vec2(node.to_screen * vec4(local, 0, 1)); }

std::optional<vec2> screen_to_element(const UiNode& node, vec2 screen_position) {
    // Touches see the element flat on the screen: solve the x/y part of its matrix.
    const glm::mat4& m = node.to_screen;
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    // With scale 2 and translation (100, 50), the screen point (110, 60) gives p = (10, 10), det =
    // 4 and the local point (5, 5).
    const float det = a * d - b * c;
    // An element scaled to nothing on an axis or turned edge-on has no inverse; hit then passes
    // over it.
    if (std::abs(det) < 1e-9f) return std::nullopt;
    const vec2 p = screen_position - vec2(m[3][0], m[3][1]);
    return vec2((d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det);
}

}  // namespace ka
