// The round setup of a race map: builds the roster for the mode and round (the player on a start spot,
// one bot on every other), names and flags every racer, records it all in the profile, and runs the
// start gate when the camera has flown in.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace knockabout {

class Gamemanager : public ka::Component {
public:
    static inline Gamemanager* Instance = nullptr;

    std::string type_name() const override { return "Gamemanager"; }
    void bind(ka::Binding& b) override;
    void on_create() override;
    void on_enable() override;
    void on_destroy() override;

    void ChangeHuman();
    std::string CheckName();
    bool CheckBoolName(int temp);
    void RUN();
    ka::Sequence TimeBoxStart();
    // The game time the start gate lets the racers go, once RUN has started its sequence.
    std::optional<double> StartGateOpensAt() const { return gate_opens_at_; }
    static constexpr double kGateSeconds = 3;

    std::vector<ka::PrefabRef> HumanList;
    std::vector<ka::Object*> PosVps;
    ka::Object* Player = nullptr;
    ka::Object* BoxStart = nullptr;
    std::vector<std::string> NameFlag;
    std::vector<std::string> lines;
    std::vector<int> indexName;

private:
    std::optional<double> gate_opens_at_;
};

}  // namespace knockabout
