// The lucky spin: a six-segment prize wheel with a paid spin, a free spin on the menu's countdown and
// a spin after a rewarded advert; the wheel slows down onto the drawn segment and pays its prize
// (gems, experience, a smoke trail or a character), and it chooses which trail and character it offers.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace knockabout {

class Canvasmanager;
class MenuManager;

class SpinManager : public ka::Component {
public:
    std::string type_name() const override { return "SpinManager"; }
    void bind(ka::Binding& b) override;
    void on_enable() override;
    void on_disable() override;

    void SpinReward();
    void SpinRewardTimer();
    void SpinRewardAds();
    void CompleteMethod(bool completed, const std::string& advertiser);
    int GetAngular(int index) const;
    void GetReward(int index);
    void SetDisPannelreward();
    void GetGem();
    void checkiconSpem();
    // The segment a roll of 0 to 99 falls in.
    int segment_of(int roll) const;
    bool spinning() const { return spinning_; }
    // The wheel's z rotation in degrees, 0 to 360.
    float wheel_angle() const { return angle_; }

    Canvasmanager* canvasmanager = nullptr;
    MenuManager* menuManager = nullptr;
    ka::Object* Spin = nullptr;
    float SpeedSpin = 0;
    float DoubleSoin = 0;
    ka::Button* BtnSpinLucky = nullptr;
    ka::Button* BtnSpinLuckyTimer = nullptr;
    ka::Button* BtnSpinLuckyAds = nullptr;
    std::vector<int> ListReward;
    std::vector<int> ListPercentage;
    std::vector<int> ListAngular;
    std::vector<std::string> ListSprite;
    ka::Image* IconGetReward = nullptr;
    ka::Object* PanelReward = nullptr;
    std::vector<ka::Object*> iconSpin;
    std::vector<std::string> ListiconSmoke;
    std::vector<std::string> ListiconCharacters;
    ka::Image* IconGetSmoke = nullptr;
    ka::Image* IconGetCharacter = nullptr;
    std::vector<int> listCharactersSpin;
    ka::Text* txtgem = nullptr;
    ka::Text* txtFGetgem = nullptr;
    int indexSmoke = 0;
    int countSmoke = 1;
    int indexCharacters = 0;
    int countCharacters = 1;
    bool GetGemTemp = false;

private:
    ka::Sequence SpinTime();
    void ShowSpinButtons();
    void TurnWheel(float degrees);
    void ShowReward(const std::string& picture, float scale, const std::string& amount);
    bool configured() const;

    float angle_ = 0;
    int roll_ = 0;  // the running spin's draw
    bool spinning_ = false;
    bool advert_showing_ = false;
    bool advert_spin_owed_ = false;  // a video watched while the panel was closed
};

}  // namespace knockabout
