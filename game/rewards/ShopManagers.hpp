// The gem shop tab of the menu: each watched rewarded video pays 15 gems, with a coin burst from the
// row that asked for it; the character pack every player owns is on show with how many characters of
// the showcase the player owns.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace knockabout {

class ShopManagers : public ka::Component {
public:
    static constexpr int kVideoGems = 15;

    std::string type_name() const override { return "ShopManagers"; }
    void bind(ka::Binding& b) override;
    void on_enable() override;

    void SetOnShop();
    // The row whose control asked for the video is where its coins burst from (the shop itself when none).
    void FreeGem(ka::Object* row = nullptr);
    void CompleteMethod(bool completed, const std::string& advertiser);
    void AddGem(int gem);
    void ReCoin();
    void animate();

    ka::Object* Coin = nullptr;
    ka::Object* Parent = nullptr;
    ka::Object* EndCoinPos = nullptr;
    ka::Text* Gemtxt = nullptr;
    ka::Object* Characters = nullptr;
    std::vector<int> pack_0;
    // "<owned>/<all>" characters of the showcase.
    ka::Text* CharacterCount = nullptr;

private:
    void ShowCounts();
    ka::Handle<ka::Object> row_;
    bool advert_showing_ = false;
};

}  // namespace knockabout
