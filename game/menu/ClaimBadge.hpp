// A tab's "something to claim" badge: shown while any of the badges it gathers (the daily reward's,
// the online gift's, the free spin's on the home panel) is up, so the tab says so from another tab.
#pragma once
#include <vector>

#include "engine/core/component.hpp"

namespace knockabout {

class ClaimBadge : public ka::Component {
public:
    std::string type_name() const override { return "ClaimBadge"; }
    void bind(ka::Binding& b) override {
        b.field("badge", badge);
        b.field("sources", sources);
    }
    void on_frame() override;

    ka::Object* badge = nullptr;
    std::vector<ka::Object*> sources;
};

}  // namespace knockabout
