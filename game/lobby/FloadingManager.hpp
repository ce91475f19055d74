// The lobby "Floating" between races: in a battle it rebuilds the field of characters from the saved
// roster, carries the qualifiers over into the first slots, drops the eliminated one by one and starts
// the next round; at the end of a game it shows the results (podium, champion, eliminated), pays out,
// raises the player's level, unlocks maps, counts wins for the rating prompt and offers to double the
// payout for a rewarded advert. It leaves through its loading bar.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label3d.hpp"
#include "engine/ui/text.hpp"
#include "game/profile/player_level.hpp"

namespace knockabout {

class FloadingManager : public ka::Component {
public:
    // Where the results screens put the camera and the champion stage.
    static constexpr ka::vec3 kResultsCamera{1.4f, 2.5f, -11.21f};
    static constexpr ka::vec3 kStagePosition{-2, -1, -3};
    static constexpr int kFieldSlots = 32;
    static constexpr int kMenuScene = 1;

    std::string type_name() const override { return "FloadingManager"; }
    void bind(ka::Binding& b) override;
    void on_create() override;
    void on_enable() override;
    void on_start() override;
    void on_frame() override;
    void on_disable() override;
    void on_app_pause(bool paused) override;
    void on_app_quit() override;

    // Leaving the lobby.
    void Select_Map(int index);
    void Select_MaprEPLAY();
    void BtnNextMapSelect();
    ka::Sequence LoadScene(int index);

    // Between rounds.
    ka::Sequence RemoveHuman();
    ka::Sequence TimeRemoveHuman(int index);
    ka::Sequence TimeBoxDance();
    ka::Sequence TimePlayAgain();

    // Results.
    void checkLevelPlayer();
    void CheckRateGame();
    void GetEndGame();
    void Claimx2();
    void CompleteMethod(bool completed, const std::string& advertiser);
    ka::Sequence TimeShowbTPlayerEndGame();

    ka::Object* BtnPlayerEndGame = nullptr;
    ka::Object* ChampionBox = nullptr;
    ka::Text* Nametxt = nullptr;
    ka::Object* random_mode = nullptr;
    float timeToSpin = 0;
    float timeToDisplay = 0;
    ka::Object* UIrandom_mode = nullptr;
    ka::Object* select_mode = nullptr;
    ka::Object* UIselect_mode = nullptr;
    ka::Text* GemSelect = nullptr;
    ka::Text* ExpSelect = nullptr;
    ka::Text* CupSelect = nullptr;
    ka::Button* btNClaim = nullptr;
    ka::Object* BtnNextLevel = nullptr;
    ka::Object* champion = nullptr;
    ka::Object* uichampion = nullptr;
    ka::Text* GemChampion = nullptr;
    ka::Text* ExpChampion = nullptr;
    ka::Text* CupChampion = nullptr;
    ka::Object* Poschampion = nullptr;
    std::vector<ka::Object*> ListGround;
    std::vector<ka::PrefabRef> HumanList;
    ka::Label3D* txtcountHuman = nullptr;
    int countHuman = 0;
    std::string extermination;  // texture resource path
    std::vector<int> Listextermination;
    int countFinish = 0;
    ka::Object* Loading = nullptr;
    float timer = 2;
    ka::Image* LoadingImage = nullptr;
    std::shared_ptr<ka::AsyncLoad> async;
    std::vector<ka::Object*> ListGroundSelect_Mode;
    std::vector<int> listUplevel;
    ka::Text* txtLevel = nullptr;
    ka::Object* ClaimChampion = nullptr;
    ka::Object* ClaimSelectMode = nullptr;
    ka::Object* efectChampion = nullptr;
    ka::Object* bOXdANCE = nullptr;
    std::vector<ka::Object*> ListRewardHuman;
    ka::Text* txtloading = nullptr;
    int IndexMapBee = 11;
    int TotalMapUnlock = 10;
    ka::Object* RatePannel = nullptr;
    ka::Object* ChampionBox3 = nullptr;
    int cup = 0;
    int gem = 0;
    int exp = 0;
    ka::Object* HumanEndGame = nullptr;

    // The character still standing on each field slot (nullptr where none was built or it was dropped).
    const std::vector<ka::Object*>& field() const { return field_; }

private:
    // Scene entry.
    void RebuildAndCarryOver(int slots);
    void SetUpSelectModeStage();
    void ShowSelectModeResults();
    void ShowEliminatedResults();
    void ShowChampionResults();
    // Staging.
    void PlaceCamera();
    void ShowChampionStage();
    ka::Object* PutCharacter(int character, ka::Object& spot, float scale, ka::Object* parent = nullptr);
    void FaceCamera(ka::Object& character);
    void HideLabel(ka::Object& character);
    void PutPodium(int places, bool smaller_third);
    void PutPlayerOnStage(float scale);
    void PayOut();
    void ShowCountHuman();
    void ShowRatePromptIfDue();
    void SetLabel(ka::Object& character, const std::string& name, const std::string& flag);
    // Colour-safe cues: a tick (qualified) or a cross (dropped) before a field character's name.
    void MarkResult(ka::Object* character, bool qualified);
    void SaveCountdowns();
    // The lobby's side of a level reward: the showcase for three seconds and the gem text.
    void ShowReward(const LevelReward& reward);

    std::vector<ka::Object*> field_;
    bool advert_showing_ = false;
    bool doubled_ = false;
};

// Plays an animator state on a lobby character ("Idle", "Victory", "Fall", "Spin").
void PoseCharacter(ka::Object* character, const std::string& trigger);

}  // namespace knockabout
