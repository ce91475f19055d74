// The wardrobe: previews the characters and smoke trails on the showcase, equips the owned ones,
// sells characters for gems or a number of rewarded adverts and smoke trails for gems, and points
// reward-only characters to where they are won.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace knockabout {

class Canvasmanager;

// Where a character that the wardrobe does not sell is won, as its tile says.
std::string unlock_hint(int character);

class WearManager : public ka::Component {
public:
    std::string type_name() const override { return "WearManager"; }
    void bind(ka::Binding& b) override;
    void on_create() override;
    void on_enable() override;
    void on_start() override;

    void OnBtnHuman();
    void OnBtnSmoke();
    void GetCharacter(int index);
    void GetCharacterReward(int index);
    void GetSmoke(int index);
    void Price();
    void PriceAds();
    void BuySmoke();
    void _Disable();

    Canvasmanager* canvasmanager = nullptr;
    ka::Object* Characters = nullptr;
    ka::Object* SkinChoose = nullptr;
    ka::Object* BtnHuman = nullptr;
    ka::Object* BtnSmoke = nullptr;
    int indexChracters = 0;
    ka::Object* UnLockHuman = nullptr;
    ka::Object* UnLockAdsHuman = nullptr;
    ka::Object* UnLockSmoke = nullptr;
    std::vector<ka::Object*> HumanList;
    std::vector<ka::Object*> SmokeList;
    ka::Object* ChooseHuman = nullptr;
    ka::Object* ChooseSmoke = nullptr;
    ka::Object* ChooseHuman_Present = nullptr;
    int tempIndexCharacter = 0;
    std::vector<int> PriceHuman;
    std::vector<int> AdsHuman;
    std::vector<int> PriceSmoke;
    std::vector<ka::Object*> ListLock;
    std::vector<ka::Object*> listTable;
    std::vector<ka::Text*> listtxt;
    ka::Color ChooseBtnColor{1, 1, 1, 1};
    ka::Color CloseBtnColor{1, 1, 1, 1};
    ka::Text* Gem = nullptr;
    ka::Text* UnlockLevel = nullptr;
    ka::Object* Smoke = nullptr;
    int indexSmoke = 0;
    int intdexSmokeold = 0;

private:
    void ChooseTable(int index);
    void ChecKUnlock();
    void CompleteMethod(bool completed, const std::string& advertiser);
    void reGem();

    void Equip(int n);
    void Unlocked(int n);
    void ShowHumanButtons(int n, bool lock_when_unbought);
    void HighlightTab(ka::Object* tab);
    void PreviewTile(int n);
    bool owns_character(int n) const;
    bool owns_smoke(int n) const;
    bool character_known(int n) const;
    bool smoke_known(int n) const;
    ka::Object* model(int n) const;
    ka::Object* smoke_lock(int n) const;
    int price_of(int n) const;
    int adverts_for(int n) const;

    bool advert_showing_ = false;
};

}  // namespace knockabout
