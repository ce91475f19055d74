// A moving platform: shuttles between two end points at a constant speed.
#pragma once
#include "engine/core/component.hpp"

namespace knockabout {

class MovePlatform : public ka::Component {
public:
    std::string type_name() const override { return "MovePlatform"; }
    void bind(ka::Binding& b) override {
        b.field("A", A);
        b.field("B", B);
        b.field("Speed", Speed);
    }
    void on_start() override;
    void on_frame() override;

    ka::Object* A = nullptr;
    ka::Object* B = nullptr;
    ka::Object* Target = nullptr;
    float Speed = 1.2f;
};

}  // namespace knockabout
