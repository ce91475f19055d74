// What a tween animates: one value of one target, read when the tween begins and written as it runs.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace ka {

class Track {
public:
    virtual ~Track() = default;
    // False once the target object (and with it the component) is gone.
    virtual bool alive() const = 0;
    virtual bool targets(const Object& object) const = 0;
    // Reads the start value; runs when the tween begins, after its delay.
    virtual void capture() = 0;
    // Writes the value at eased progress t, which back curves take outside [0, 1].
    virtual void apply(float t) = 0;
    // Writes the exact end value.
    virtual void finish() = 0;
};

// Which transform vector a vector track drives, and which of its axes.
enum class TransformVector { Position, LocalPosition, LocalScale };
struct Axes {
    bool x = true, y = true, z = true;
};

std::unique_ptr<Track> transform_vector_track(Object& target, TransformVector which, Axes axes, vec3 to);
// World rotation by the shortest arc.
std::unique_ptr<Track> rotation_track(Object& target, quat to);
// World rotation through Euler angles: each angle travels the short way round, a half turn keeps
// the direction the caller's numbers give (from 90 to -90 turns back through 0).
std::unique_ptr<Track> euler_track(Object& target, vec3 to_degrees);
std::unique_ptr<Track> float_track(Object& target, std::function<float()> get, std::function<void(float)> set,
                                   float to);
std::unique_ptr<Track> color_track(Object& target, std::function<Color()> get, std::function<void(Color)> set,
                                   Color to);
std::unique_ptr<Track> fill_track(Image& image, float to);
std::unique_ptr<Track> text_track(Text& text, std::string to);

}  // namespace ka
