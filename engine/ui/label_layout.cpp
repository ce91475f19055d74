// Sizing, fading and decluttering name tags.
#include "engine/ui/label_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/label3d.hpp"

namespace ka {

namespace {

// Each update sorts the enabled labels by priority, then works out a target scale and alpha for
// each and eases the label toward them. Boxes of labels already accepted this frame are kept in a
// list, and a later label that overlaps one of them fades, so the sort order decides who stays
// visible. Nothing but the labels' own look carries over between frames.
struct Placed {
    vec2 lo, hi;
};

// Strict comparisons: boxes that only share an edge do not overlap.
bool overlaps(const Placed& a, const Placed& b) {
    return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
}

// A smoothstep, flat at both ends; the two limits must differ. From 14 to 24, x = 19 gives 0.5 and
// x = 16.5 gives about 0.16.
float smooth01(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace

bool is_players_label(const Label3D& label) {
    for (const Object* o = &label.object(); o; o = o->parent())
        if (o->tag() == "Player") return true;
    return false;
}

void LabelLayout::update(const std::vector<Label3D*>& labels, const LabelView& view, float seconds,
                         const TextWidth& width) {
    struct Candidate {
        Label3D* label;
        float depth;
        bool own;
    };
    std::vector<Candidate> order;
    order.reserve(labels.size());
    for (Label3D* l : labels) {
        if (!l->active_and_enabled()) continue;
        order.push_back({l, glm::dot(l->anchor() - view.eye, view.forward), is_players_label(*l)});
    }
    // The player's label claims its place first, then the nearest labels.
    std::stable_sort(order.begin(), order.end(), [](const Candidate& a, const Candidate& b) {
        if (a.own != b.own) return a.own;
        return a.depth < b.depth;
    });

    const float screen_scale = view.screen.y / 1080.f;
    // Exponential easing covers the same ground however the time is split into frames: at 6 per
    // second, a 1/60 s frame closes about 10% of the gap.
    const float ease = 1 - std::exp(-limits.ease_per_second * std::max(seconds, 0.f));
    std::vector<Placed> placed;
    for (const Candidate& c : order) {
        Label3D& label = *c.label;
        float scale = label.shown_scale();
        float alpha = 0;
        if (c.depth > 0.05f && label.size > 0) {
            const float natural = label.size * view.focal_pixels / c.depth;
            const float band = screen_scale * text_scale;
            const float lo = (c.own ? limits.own_min_pixels : limits.min_pixels) * band;
            const float hi = (c.own ? limits.own_max_pixels : limits.max_pixels) * band;
            const float pixels = std::clamp(natural * text_scale, lo, hi);
            // With the defaults at 1080 pixels high, a 0.4 label at depth 20 is naturally 18.7
            // pixels, is raised to 22 and so gets scale 1.18; at depth 5 it drops from 74.8 to 40,
            // scale 0.53.
            scale = pixels / natural;
            alpha = c.own ? 1.f
                          : (1 - smooth01(limits.fade_from, limits.gone_at, c.depth)) *
                                smooth01(limits.near_gone, limits.near_full, c.depth);
            const vec4 clip = view.view_projection * vec4(label.anchor(), 1);
            if (clip.w > 1e-4f && alpha > 0) {
                const vec2 at = (vec2(clip) / clip.w * 0.5f + 0.5f) * view.screen;
                const float half_w = std::max(width(label.text, pixels), pixels) * 0.5f;
                // Other racers' tags carry a flag above the name.
                const float above = c.own ? 0.6f : 1.9f;
                const Placed box{at - vec2(half_w, pixels * 0.6f), at + vec2(half_w, pixels * above)};
                const bool covered =
                    !c.own && std::any_of(placed.begin(), placed.end(), [&](const Placed& p) { return overlaps(p, box); });
                // A covered label adds no box, so it cannot hide the labels behind it.
                if (covered) alpha = 0;
                else placed.push_back(box);
            }
        }
        // A label seen for the first time starts where it should be; after that it eases.
        if (!label.look_settled()) label.set_look(scale, alpha);
        else label.set_look(label.shown_scale() + (scale - label.shown_scale()) * ease,
                            label.shown_alpha() + (alpha - label.shown_alpha()) * ease);
    }
}

}  // namespace ka
