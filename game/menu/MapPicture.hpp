// A map button's picture of its course: the image shows its texture when the content has one, and
// turns clear when it does not, so the neutral tile under it shows instead of a blank box.
#pragma once
#include "engine/core/component.hpp"

namespace knockabout {

class MapPicture : public ka::Component {
public:
    std::string type_name() const override { return "MapPicture"; }
    void on_enable() override;
};

}  // namespace knockabout
