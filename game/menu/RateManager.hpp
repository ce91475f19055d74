// The rating prompt's two buttons: rate five stars (opens the store page, and the prompt never comes
// back) and close.
#pragma once
#include "engine/core/component.hpp"

namespace knockabout {

class RateManager : public ka::Component {
public:
    std::string type_name() const override { return "RateManager"; }
    void bind(ka::Binding& b) override {
        b.operation("rate5star", [this](const ka::OpArg&) { rate5star(); });
        b.operation("Close", [this](const ka::OpArg&) { Close(); });
    }

    void rate5star();
    void Close();
};

}  // namespace knockabout
