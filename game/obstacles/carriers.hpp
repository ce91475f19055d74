// Pieces that carry what touches them: a carrier (runners ride while touching) and the champion box
// (whatever touches it stays on it).
#pragma once
#include "engine/core/component.hpp"

namespace knockabout {

class ParentManager : public ka::Component {
public:
    std::string type_name() const override { return "ParentManager"; }
    void on_contact_begin(const ka::Contact& contact) override;
    void on_contact_stay(const ka::Contact& contact) override;
    void on_contact_end(const ka::Contact& contact) override;
};

class ChampionBox : public ka::Component {
public:
    std::string type_name() const override { return "ChampionBox"; }
    void on_contact_begin(const ka::Contact& contact) override;
};

// A sliding floor: the sliding itself is the runners' reaction to its "SlideBox" and "SlideBoxFall" volumes.
class SlideBoxManager : public ka::Component {
public:
    std::string type_name() const override { return "SlideBoxManager"; }
};

}  // namespace knockabout
