// The marker of the target area near the end of a course, around which bots pick their last way-points.
#pragma once
#include "engine/core/component.hpp"

namespace knockabout {

class TargetManager : public ka::Component {
public:
    static inline TargetManager* Instance = nullptr;

    std::string type_name() const override { return "TargetManager"; }
    void on_create() override {
        if (!Instance) Instance = this;
    }
    void on_destroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

}  // namespace knockabout
