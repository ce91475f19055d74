// The home panel: level, experience text and bar, cups and gems, the player's character on the
// showcase, and the level check for experience won outside the lobby (the lucky spin's).
#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace knockabout {

class MenuManager : public ka::Component {
public:
    std::string type_name() const override { return "MenuManager"; }
    void bind(ka::Binding& b) override;
    void on_start() override;

    void CheckExp();
    void SetOnEnable();
    void _Disable();
    void GetReward(int index);
    void reGem();

    ka::Object* Characters = nullptr;
    int IndexCharacters = 0;
    ka::Text* Gemtxt = nullptr;
    ka::Text* LevelPlayer = nullptr;
    ka::Text* Cuptxt = nullptr;
    std::vector<int> listUplevel;
    ka::Text* TxtExp = nullptr;
    ka::Image* barExp = nullptr;
    ka::Object* Smoke = nullptr;
    int gemreward = -1;
};

}  // namespace knockabout
