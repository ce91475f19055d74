// The tracks behind each kind of tween.
#include "engine/tween/tracks.hpp"

#include <cmath>

#include "engine/tween/text_reveal.hpp"

namespace ka {

namespace {

// t is not clamped, so an overshooting curve extrapolates: from 10 to 20 at t = 1.1 gives 21. At t
// = 1 rounding can miss b slightly, which is why the tracks write their stored end value in
// finish() instead of relying on this.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
vec3 lerp(vec3 a, vec3 b, float t) { return a + (b - a) * t; }
Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// A track on a component or object that is alive as long as its object is.
template <class T>
class TargetTrack : public Track {
public:
    // The track does not own its target. Each use asks the handle again and checks for null,
    // because the target may go away between two frames.
    explicit TargetTrack(T& target) : target_(&target) {}
    bool alive() const override { return target_.get() != nullptr; }
    bool targets(const Object& object) const override {
        T* t = target_.get();
        if (!t) return false;
        // A component is matched through its owning object, so ending the tweens of an object also
        // ends a text tween on it.
        if constexpr (std::is_same_v<T, Object>) return t == &object;
        else return &t->object() == &object;
    }

protected:
    Handle<T> target_;
};

class TransformVectorTrack final : public TargetTrack<Object> {
public:
    TransformVectorTrack(Object& target, TransformVector which, Axes axes, vec3 to)
        : TargetTrack(target), which_(which), axes_(axes), to_(to) {}
    void capture() override {
        if (Object* o = target_.get()) from_ = read(*o);
    }
    void apply(float t) override { write(lerp(from_, to_, t)); }
    void finish() override { write(to_); }

private:
    // Must read the same vector that write() sets for each case, since write() fills the undriven
    // axes from here.
    vec3 read(const Object& o) const {
        switch (which_) {
            case TransformVector::Position: return o.transform.position();
            case TransformVector::LocalPosition: return o.transform.local_position();
            case TransformVector::LocalScale: return o.transform.local_scale();
        }
        return vec3(0);
    }
    // Axes the tween does not drive keep whatever they hold now, so other code may move them meanwhile.
    void write(vec3 v) {
        Object* o = target_.get();
        if (!o) return;
        const vec3 now = read(*o);
        // With only x driven, v = (5, 0, 0) and a current value of (2, 7, 1) write (5, 7, 1). For
        // Position the kept axes are world coordinates.
        const vec3 out{axes_.x ? v.x : now.x, axes_.y ? v.y : now.y, axes_.z ? v.z : now.z};
        switch (which_) {
            case TransformVector::Position: o->transform.set_position(out); break;
            case TransformVector::LocalPosition: o->transform.set_local_position(out); break;
            case TransformVector::LocalScale: o->transform.set_local_scale(out); break;
        }
    }

    TransformVector which_;
    Axes axes_;
    vec3 from_{0};
    vec3 to_;
};

class RotationTrack final : public TargetTrack<Object> {
public:
    // slerp expects unit quaternions, so an end rotation of another length is normalized once
    // here; finish() then writes that normalized value.
    RotationTrack(Object& target, quat to) : TargetTrack(target), to_(glm::normalize(to)) {}
    void capture() override {
        if (Object* o = target_.get()) from_ = o->transform.rotation();
    }
    // glm's slerp goes the short way and carries on past the end for the overshoot of back curves.
    void apply(float t) override { write(glm::normalize(glm::slerp(from_, to_, t))); }
    void finish() override { write(to_); }

private:
    void write(quat q) {
        if (Object* o = target_.get()) o->transform.set_rotation(q);
    }
    quat from_{1, 0, 0, 0};
    quat to_;
};

class EulerTrack final : public TargetTrack<Object> {
public:
    EulerTrack(Object& target, vec3 to) : TargetTrack(target), to_(to) {}
    void capture() override {
        Object* o = target_.get();
        if (!o) return;
        from_ = o->transform.euler();
        // Fixed once at capture, so the direction cannot flip midway. From 350 to 10 the
        // difference of -340 becomes +20: the angle runs up to 370, then finish() writes 10, which
        // is the same orientation.
        for (int i = 0; i < 3; ++i) turn_[i] = short_way(to_[i] - from_[i]);
    }
    void apply(float t) override { write(from_ + turn_ * t); }
    void finish() override { write(to_); }

private:
    // Brings a difference into [-180, 180] by whole turns. The strict comparisons leave exactly
    // 180 or -180 as they are, which keeps the caller's direction for a half turn. Full spins drop
    // out: 720 becomes 0, so such an angle does not move.
    static float short_way(float d) {
        while (d > 180.f) d -= 360.f;
        while (d < -180.f) d += 360.f;
        return d;
    }
    void write(vec3 degrees) {
        if (Object* o = target_.get()) o->transform.set_euler(degrees);
    }
    vec3 to_;
    vec3 from_{0};
    vec3 turn_{0};
};

// Drives any value type that has a lerp above, through the caller's functions. The target object
// only supplies the lifetime and the match in targets(): neither function is called once it is
// gone, so they may refer to things that live as long as it does.
template <class V>
class ValueTrack final : public TargetTrack<Object> {
public:
    ValueTrack(Object& target, std::function<V()> get, std::function<void(V)> set, V to)
        : TargetTrack(target), get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void capture() override {
        if (alive()) from_ = get_();
    }
    void apply(float t) override {
        if (alive()) set_(lerp(from_, to_, t));
    }
    void finish() override {
        if (alive()) set_(to_);
    }

private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V from_{};
    V to_;
};

class TextTrack final : public TargetTrack<Text> {
public:
    TextTrack(Text& target, std::string to) : TargetTrack(target), to_(std::move(to)) {}
    void capture() override {
        // A copy is needed because apply() overwrites the text it started from. Changes made to
        // the text by other code during the tween are overwritten too.
        if (Text* t = target_.get()) from_ = t->text;
    }
    void apply(float t) override {
        if (Text* text = target_.get()) text->text = reveal_text(from_, to_, t);
    }
    void finish() override {
        // Needed for more than exactness: a longer old text keeps its tail even at full progress.
        // From "abcd" to "xy", apply(1) leaves "xycd", and only this assignment cuts it to "xy".
        if (Text* text = target_.get()) text->text = to_;
    }

private:
    std::string from_;
    std::string to_;
};

}  // namespace

std::unique_ptr<Track> transform_vector_track(Object& target, TransformVector which, Axes axes, vec3 to) {
    return std::make_unique<TransformVectorTrack>(target, which, axes, to);
}

std::unique_ptr<Track> rotation_track(Object& target, quat to) { return std::make_unique<RotationTrack>(target, to); }

std::unique_ptr<Track> euler_track(Object& target, vec3 to_degrees) {
    return std::make_unique<EulerTrack>(target, to_degrees);
}

std::unique_ptr<Track> float_track(Object& target, std::function<float()> get, std::function<void(float)> set,
                                   float to) {
    return std::make_unique<ValueTrack<float>>(target, std::move(get), std::move(set), to);
}

std::unique_ptr<Track> color_track(Object& target, std::function<Color()> get, std::function<void(Color)> set,
                                   Color to) {
    return std::make_unique<ValueTrack<Color>>(target, std::move(get), std::move(set), to);
}

std::unique_ptr<Track> fill_track(Image& image, float to) {
    // The track itself watches the image's object, so both functions check the image through their
    // own copy of this handle.
    Handle<Image> h(&image);
    return float_track(
        image.object(), [h] { return h ? h->fill_amount() : 0.f; },
        [h](float v) {
            if (h) h->set_fill_amount(v);
        },
        to);
}

std::unique_ptr<Track> text_track(Text& text, std::string to) {
    return std::make_unique<TextTrack>(text, std::move(to));
}

}  // namespace ka
