// The main menu's frame: the tab bar and its sliding panels, the spinning character showcase, gems and
// the editable name, the badges and clocks of the daily reward, online gift and free spin, and the two
// ways into a race (select mode on an unlocked map, or a battle on a random one) behind a loading bar.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"

namespace knockabout {

class Canvasmanager : public ka::Component {
public:
    static inline Canvasmanager* Instance = nullptr;

    std::string type_name() const override { return "Canvasmanager"; }
    void bind(ka::Binding& b) override;
    void on_create() override;
    void on_enable() override;
    void on_start() override;
    void on_frame() override;
    void on_app_pause(bool paused) override;
    void on_app_quit() override;
    void on_destroy() override;

    void OnBtnInMenu(ka::Object& button);
    void OnShowPannel(ka::Object& panel);
    void OnSelectMap();
    void OnRandomMap();
    void Select_Map(int index);
    void CheckDailyReward();
    void SoundClose();
    void LockInput(ka::TextInput& input);
    // Redraws the quest rows and the quest tab's badge from the profile (defined with the quests).
    void CheckQuest();

    ka::Object* Btnmenu_Choose = nullptr;
    ka::Object* Panel_Choose = nullptr;
    ka::Object* Home = nullptr;
    ka::Object* Shop = nullptr;
    ka::Object* Wear = nullptr;
    ka::Object* Setting = nullptr;
    ka::Object* Quest = nullptr;
    ka::Object* ChooseYellow = nullptr;
    ka::Image* TrailMenu = nullptr;
    ka::Object* Panel_Home = nullptr;
    ka::Object* Panel_Shop = nullptr;
    ka::Object* Panel_Wear = nullptr;
    ka::Object* Panel_Setting = nullptr;
    ka::Object* Panel_Quest = nullptr;
    ka::Object* Characters = nullptr;
    ka::Object* SelectMap = nullptr;
    ka::Text* Gem = nullptr;
    ka::Text* NamePlayer = nullptr;
    ka::Text* txtloading = nullptr;
    ka::Object* Loading = nullptr;
    float timer = 2;
    ka::Image* LoadingImage = nullptr;
    std::shared_ptr<ka::AsyncLoad> async;
    ka::TextInput* InputName = nullptr;
    ka::Object* PanelText = nullptr;
    float timeToDisplay = 0;
    float timeToSpin = 0;
    ka::Text* timeText = nullptr;
    ka::Object* confiDailireward = nullptr;
    ka::Object* confiGiftonline = nullptr;
    ka::Object* confSpin = nullptr;
    ka::Object* Dailyreward = nullptr;
    ka::Text* TimerSpin = nullptr;
    ka::Object* EffectMenu = nullptr;
    ka::Object* EffectWear = nullptr;
    ka::Object* ConfiQuest = nullptr;
    std::vector<ka::Object*> ListQuest;
    std::vector<ka::Text*> ListQuestGem;
    std::vector<ka::Image*> ListQuestImg;
    std::vector<ka::Text*> ListQuestCount;
    int IndexMapBee = 11;
    float rot = 0;
    float fast = 0;
    bool startgame = false;
    bool SetSelectMap = true;

private:
    ka::Sequence LoadScene(int index);
    void ShowClocks(bool gift_ready, bool spin_ready);
    void SpinShowcase();
    void SaveAndStampCountdowns();
    // The object a button names by its path from the scene root; nullptr and a log line when none.
    ka::Object* named(const ka::OpArg& arg, const char* operation) const;
};

}  // namespace knockabout
