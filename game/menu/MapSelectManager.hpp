// The map-selection panel: uncovers the maps select mode has unlocked each time the panel opens.
#pragma once
#include <vector>

#include "engine/core/component.hpp"

namespace knockabout {

class MapSelectManager : public ka::Component {
public:
    std::string type_name() const override { return "MapSelectManager"; }
    void bind(ka::Binding& b) override {
        b.field("ListMapSelect", ListMapSelect);
        b.field("Effect", Effect);
    }
    void on_enable() override;

    // One lock cover per select-mode map, maps 2 to 11 in order.
    std::vector<ka::Object*> ListMapSelect;
    ka::Object* Effect = nullptr;
};

}  // namespace knockabout
