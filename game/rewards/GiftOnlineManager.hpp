// The online gift popup of the menu: every 15 minutes of play the gift is ready, and the player takes
// 5 gems, or 10 for a rewarded video; either restarts the countdown.
#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

class GiftOnlineManager : public ka::Component {
public:
    static constexpr int kGift = 5;
    static constexpr int kDoubledGift = 10;

    std::string type_name() const override { return "GiftOnlineManager"; }
    void bind(ka::Binding& b) override;
    void on_enable() override;
    void on_frame() override;

    void Claim();
    void ClaimX2();
    void CompleteMethod(bool completed, const std::string& advertiser);
    void Close();
    void animate();
    void ReCoin();

    ka::Text* GenTxt = nullptr;
    ka::Object* Coin = nullptr;
    ka::Object* StartCoinPos = nullptr;
    ka::Object* EndCoinPos = nullptr;
    ka::Object* Parent = nullptr;
    ka::Object* BtnClaim = nullptr;
    ka::Object* BtnClaimX2 = nullptr;
    ka::Object* Effect = nullptr;
    // While the gift is not ready: the time left, under the menu's clock.
    ka::Text* TimeLeft = nullptr;

    // Takes a ready gift into the profile and restarts the countdown; false when it was not ready (so
    // a second claim, or a video answering late, pays nothing).
    static bool TakeGift(ka::World& world, Profile& p, int gems);

private:
    void TakeGift(int gems);
    bool advert_showing_ = false;
};

}  // namespace knockabout
