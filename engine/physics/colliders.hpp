// The primitive colliders: box, sphere, capsule and the hexagonal prism of the hexagon floors.
#pragma once
#include "engine/physics/collider.hpp"

namespace ka {

class BoxCollider final : public Collider {
public:
    std::string type_name() const override { return "BoxCollider"; }
    void bind(Binding& b) override;
    Shape shape() const override { return BoxShape{size_ * 0.5f}; }

    vec3 size() const { return size_; }
    void set_size(vec3 size);

private:
    vec3 size_{1};
};

class SphereCollider final : public Collider {
public:
    std::string type_name() const override { return "SphereCollider"; }
    void bind(Binding& b) override;
    Shape shape() const override { return SphereShape{radius_}; }

    float radius() const { return radius_; }
    void set_radius(float radius);

private:
    float radius_ = 0.5f;
};

// Upright along the object's y axis.
class CapsuleCollider final : public Collider {
public:
    std::string type_name() const override { return "CapsuleCollider"; }
    void bind(Binding& b) override;
    Shape shape() const override { return CapsuleShape{radius_, height_}; }

    float radius() const { return radius_; }
    float height() const { return height_; }
    void set_dimensions(float radius, float height);

private:
    float radius_ = 0.5f;
    float height_ = 2;
};

// An upright hexagonal prism: radius is the distance from the axis to a corner, and the corners sit at
// 0, 60, 120... degrees from +x towards +z, so two corners point along x.
class HexPrismCollider final : public Collider {
public:
    std::string type_name() const override { return "HexPrismCollider"; }
    void bind(Binding& b) override;
    Shape shape() const override;

    float radius() const { return radius_; }
    float height() const { return height_; }
    void set_dimensions(float radius, float height);

private:
    float radius_ = 1;
    float height_ = 1;
};

}  // namespace ka
