// Keeps racers' name tags readable: each label's on-screen size follows its distance but stays within a
// band of pixel heights, labels fade out far away and right in front of the camera, and where labels
// overlap on the screen the nearer one stays and the others fade. The player's own label (one under the
// object tagged "Player") is never faded and reads a little larger. Labels ease toward what they should
// show, so crowds do not flicker.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/math.hpp"

namespace ka {

class Label3D;

// The camera the labels are seen through (the renderer's main camera).
struct LabelView {
    vec3 eye{0};
    vec3 forward{0, 0, 1};
    glm::mat4 view_projection{1};
    vec2 screen{1920, 1080};
    float focal_pixels = 935;  // pixels per world unit at one unit along the view
};

struct LabelLimits {
    float min_pixels = 22;       // the em height a far label keeps, on a 1080-pixel-high screen
    float max_pixels = 40;       // the most a near label grows to
    float own_min_pixels = 30;   // the player's own label
    float own_max_pixels = 46;
    float fade_from = 14;        // world units from the eye: full up to here
    float gone_at = 24;          // and gone from here on
    float near_gone = 1.5f;      // closer than this a label would fill the view: gone
    float near_full = 3.5f;
    float ease_per_second = 6;   // how fast a label reaches its new look
};

class LabelLayout {
public:
    using TextWidth = std::function<float(std::string_view text, float size)>;

    // Works out every label's look for this frame and eases the labels toward it.
    void update(const std::vector<Label3D*>& labels, const LabelView& view, float seconds, const TextWidth& width);

    LabelLimits limits;
    // Larger text: every tag, and the band its size is held in, grows by this factor.
    float text_scale = 1;
};

// Whether a label belongs to the player (it sits under the object tagged "Player").
bool is_players_label(const Label3D& label);

}  // namespace ka
