// The wardrobe by taps: the owned count, gem and advert unlocks with their refusals, reward-only
// hints, trails, the preview put away on leaving, and a bought character and trail in the next race.
#include <gtest/gtest.h>

#include "engine/ui/text.hpp"
#include "game/race/Gamemanager.hpp"
#include "game/race/PlayerController.hpp"
#include "game/rewards/WearManager.hpp"
#include "menu/menu_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {
const std::string kCard = "Canvas/Panel_Wear/Card";
const std::string kPage = kCard + "/CharactersPage";
const std::string kTrails = kCard + "/SmokePage";
std::string tile(int n) { return kPage + "/Grid/Tile" + std::to_string(n); }
std::string smoke_tile(int n) { return kTrails + "/Grid/Smoke" + std::to_string(n); }
}  // namespace

class Wardrobe : public MenuFixture {
protected:
    void SetUp() override { profile.set(keys::ADAY, "12/23/2026"); }
    void open_wardrobe() {
        to_menu();
        ASSERT_TRUE(tap(tab("Wear")));
        seconds(0.6f);
    }
    WearManager& wear() { return *find(kCard + "/Stage")->get<WearManager>(); }
    // Expects the label to be the button's first child and to carry a ka::Text.
    std::string caption(const std::string& button) { return find(button)->child(0)->get<ka::Text>()->text; }
    // Reads the model's own switch and not its visibility on screen, so it also answers while the
    // wardrobe is hidden behind another tab. A model's place among the children is its character
    // number.
    bool model_shown(int n) { return wear().Characters->child(static_cast<std::size_t>(n))->active_self(); }
};

TEST_F(Wardrobe, OpeningCountsTheOwnedCharactersAndMarksThem) {
    open_wardrobe();
    // Counted here from the single ownership keys, to compare with the total that opening the
    // wardrobe stores.
    int owned = 0;
    for (int n = 0; n < 40; ++n) {
        const bool has = profile.get(keys::Human(n)) == 1;
        owned += has;
        EXPECT_EQ(shown(tile(n) + "/Owned"), has) << n;
        EXPECT_EQ(shown(tile(n) + "/Lock"), !has) << n;
    }
    // Guards against a profile without owned characters, where a total of 0 would match trivially.
    EXPECT_GE(owned, 2);
    EXPECT_EQ(profile.get(keys::TOTALHUMANUNLOCK), owned);
    EXPECT_EQ(wear().Characters->parent(), find(kCard + "/Stage"));
}

TEST_F(Wardrobe, GemPricesBuyWithExactlyEnoughAndRefuseOneShort) {
    struct Case {
        int n;
        int short_by;
        bool bought;
    };
    open_wardrobe();
    // The refused purchase comes first on purpose: its expected zeros for gems spent and chosen
    // character hold only while nothing has been bought. Character 2 is one gem short, character 7
    // has exactly its price.
    for (const Case c : {Case{2, 1, false}, Case{7, 0, true}}) {
        const int price = wear().PriceHuman[static_cast<std::size_t>(c.n)];
        // A price of 0 would leave nothing to be short of.
        ASSERT_GT(price, 0);
        profile.set(keys::Gem, price - c.short_by);
        // Some characters are owned from the start, so the total is checked as a step of one from
        // here.
        const int total = profile.get(keys::TOTALHUMANUNLOCK);
        ASSERT_TRUE(tap(tile(c.n)));
        EXPECT_TRUE(shown(kPage + "/UnLockHuman")) << c.n;
        EXPECT_EQ(caption(kPage + "/UnLockHuman"), std::to_string(price));
        // Selecting an unowned character puts its model on the stage as a preview; the choice in
        // the profile changes only with the purchase.
        EXPECT_TRUE(model_shown(c.n));
        ASSERT_TRUE(tap(kPage + "/UnLockHuman"));
        EXPECT_EQ(profile.get(keys::Human(c.n)), c.bought ? 1 : 0) << c.n;
        // Buying leaves 0 because the balance was the exact price; a refusal must leave the price
        // less one untouched.
        EXPECT_EQ(profile.get(keys::Gem), c.bought ? 0 : price - 1) << c.n;
        EXPECT_EQ(profile.get(keys::USING_GEM), c.bought ? price : 0) << c.n;
        EXPECT_EQ(profile.get(keys::ChooseCharacters), c.bought ? c.n : 0) << c.n;
        EXPECT_EQ(profile.get(keys::TOTALHUMANUNLOCK), total + (c.bought ? 1 : 0)) << c.n;
        EXPECT_EQ(shown(kPage + "/UnLockHuman"), !c.bought) << c.n;
        EXPECT_EQ(shown(tile(c.n) + "/Owned"), c.bought) << c.n;
        // The top bar's counter gets time to catch up with the balance, which has changed already.
        seconds(1.1f);
        if (c.bought) {
            EXPECT_EQ(find("Canvas/TopBar/GemCounter/Gem")->get<ka::Text>()->text, "0");
        }
    }
    // Bought characters are owned for good: the badge of the gems-spent quest is up.
    EXPECT_TRUE(shown("Canvas/TabBar/SlotQuest/Quest/Face/ConfiQuest"));
}

TEST_F(Wardrobe, ThreeWatchedAdvertsUnlockACharacterAndAClosedOneCountsNothing) {
    open_wardrobe();
    // The captions below are written for a price of three videos, so a changed table stops the
    // test here.
    ASSERT_EQ(wear().AdsHuman[2], 3);
    ASSERT_TRUE(tap(tile(2)));
    EXPECT_EQ(caption(kPage + "/UnLockAdsHuman"), "0/3");
    adverts->script({false, "Sponsor"});
    ASSERT_TRUE(tap(kPage + "/UnLockAdsHuman"));
    // The answer arrives in a later frame, not within the tap.
    frames(2);
    EXPECT_EQ(profile.get(keys::AdsHuman(2)), 0);
    // The first two watched videos move the count and leave the character locked. The closed one
    // before them did not count, or this would start at 2/3.
    for (const char* expected : {"1/3", "2/3"}) {
        ASSERT_TRUE(tap(kPage + "/UnLockAdsHuman"));
        frames(2);
        EXPECT_EQ(caption(kPage + "/UnLockAdsHuman"), expected);
        EXPECT_EQ(profile.get(keys::Human(2)), 0);
    }
    // The third video completes the price: the character becomes owned and chosen at once, and its
    // button goes away.
    ASSERT_TRUE(tap(kPage + "/UnLockAdsHuman"));
    frames(2);
    EXPECT_EQ(profile.get(keys::AdsHuman(2)), 3);
    EXPECT_EQ(profile.get(keys::Human(2)), 1);
    EXPECT_EQ(profile.get(keys::ChooseCharacters), 2);
    EXPECT_EQ(profile.get(keys::Gem), 0);
    EXPECT_FALSE(shown(kPage + "/UnLockAdsHuman"));
}

TEST_F(Wardrobe, RewardOnlyCharactersShowWhereTheyAreWonAndEquipOnceOwned) {
    struct Case {
        int n;
        const char* hint;
    };
    open_wardrobe();
    // One character for each place where a prize is won. None of them offers a gem or advert
    // button, and looking at them leaves character 0 chosen.
    for (const Case c : {Case{33, "Unlock Spin"}, Case{3, "Unlock Level 10"}, Case{12, "Unlock DailyReward"}}) {
        ASSERT_TRUE(tap(tile(c.n)));
        EXPECT_TRUE(shown(kPage + "/UnlockLevel")) << c.n;
        EXPECT_EQ(find(kPage + "/UnlockLevel")->get<ka::Text>()->text, c.hint);
        EXPECT_FALSE(shown(kPage + "/UnLockHuman")) << c.n;
        EXPECT_FALSE(shown(kPage + "/UnLockAdsHuman")) << c.n;
        EXPECT_EQ(profile.get(keys::ChooseCharacters), 0);
    }
    // Character 2 can be bought, so it has no place of its own to name and gets the general text.
    EXPECT_EQ(unlock_hint(2), "Limited");
    // Stands for a win on the wheel while the wardrobe is open. The next tap on the tile must read
    // ownership afresh and equip at once.
    profile.set(keys::Human(33), 1);
    ASSERT_TRUE(tap(tile(33)));
    EXPECT_EQ(profile.get(keys::ChooseCharacters), 33);
    EXPECT_FALSE(shown(kPage + "/UnlockLevel"));
}

TEST_F(Wardrobe, TrailsAreBoughtForTheirPriceAndEquippedOwnedOnesBySelecting) {
    open_wardrobe();
    ASSERT_TRUE(tap(kCard + "/Tabs/BtnSmoke"));
    EXPECT_TRUE(shown(kTrails));
    EXPECT_FALSE(shown(kPage));
    const int price = wear().PriceSmoke[1];
    // One gem short first: the trail is previewed on the stage, but the refused tap neither
    // unlocks nor equips it.
    profile.set(keys::Gem, price - 1);
    ASSERT_TRUE(tap(smoke_tile(1)));
    EXPECT_TRUE(shown(kCard + "/Stage/Smoke/Trail1"));
    EXPECT_EQ(caption(kTrails + "/UnLockSmoke"), std::to_string(price));
    ASSERT_TRUE(tap(kTrails + "/UnLockSmoke"));
    EXPECT_EQ(profile.get(keys::Smoke(1)), 0);
    EXPECT_EQ(profile.get(keys::SmokeSkin), 0);
    // With the exact price the same button works without selecting the tile again, and the trail
    // is equipped as it is bought.
    profile.set(keys::Gem, price);
    ASSERT_TRUE(tap(kTrails + "/UnLockSmoke"));
    EXPECT_EQ(profile.get(keys::Smoke(1)), 1);
    EXPECT_EQ(profile.get(keys::SmokeSkin), 1);
    EXPECT_EQ(profile.get(keys::Gem), 0);
    EXPECT_EQ(profile.get(keys::USING_GEM), price);
    EXPECT_FALSE(shown(smoke_tile(1) + "/Lock"));
    EXPECT_FALSE(shown(kTrails + "/UnLockSmoke"));
    // Trail 0 is already owned, so the tap on its tile equips it directly and takes trail 1 off
    // the stage.
    ASSERT_TRUE(tap(smoke_tile(0)));
    EXPECT_EQ(profile.get(keys::SmokeSkin), 0);
    EXPECT_FALSE(shown(kCard + "/Stage/Smoke/Trail1"));
}

TEST_F(Wardrobe, LeavingPutsAnUnownedPreviewAwayAndComingBackShowsItAgain) {
    open_wardrobe();
    // Character 4 is not owned, so this is only a preview and character 0 remains the chosen one.
    ASSERT_TRUE(tap(tile(4)));
    ASSERT_TRUE(tap(tab("Home")));
    seconds(0.6f);
    // Away from the wardrobe the stage holds the chosen character again, so no unowned model stays
    // on it.
    EXPECT_FALSE(model_shown(4));
    EXPECT_TRUE(model_shown(0));
    ASSERT_TRUE(tap(tab("Wear")));
    seconds(0.6f);
    // The selection itself was remembered: the preview returns, still locked and still for sale.
    EXPECT_TRUE(model_shown(4));
    EXPECT_FALSE(model_shown(0));
    EXPECT_TRUE(shown(tile(4) + "/Lock"));
    EXPECT_TRUE(shown(kPage + "/UnLockHuman"));
    // The marker belongs to the chosen character's tile and does not follow the preview.
    EXPECT_EQ(wear().ChooseHuman->parent(), find(tile(0)));
}

TEST_F(Wardrobe, TheNextRaceRunsTheBoughtCharacterWithTheBoughtTrail) {
    open_wardrobe();
    // Enough for both purchases below.
    profile.set(keys::Gem, 5000);
    ASSERT_TRUE(tap(tile(7)));
    ASSERT_TRUE(tap(kPage + "/UnLockHuman"));
    ASSERT_TRUE(tap(kCard + "/Tabs/BtnSmoke"));
    ASSERT_TRUE(tap(smoke_tile(4)));
    ASSERT_TRUE(tap(kTrails + "/UnLockSmoke"));
    ASSERT_TRUE(tap(tab("Home")));
    seconds(0.6f);
    ASSERT_TRUE(tap("Canvas/Panel_Home/SelectButton"));
    ASSERT_TRUE(tap("Canvas/SelectMap/Card/Maps/Map2"));
    // Loading takes a varying number of frames, so the loop waits up to 600 and the assertion
    // after it reports a race that never came.
    for (int i = 0; i < 600 && scene() != "Map2"; ++i) frames(1);
    ASSERT_EQ(scene(), "Map2");
    frames(2);
    // IndexPlayer holds the player's place among the racers, and the key for that place holds the
    // character running there.
    EXPECT_EQ(profile.get(keys::IndexHuman(profile.get(keys::IndexPlayer))), 7);
    auto* player = Gamemanager::Instance->Player->get<PlayerController>();
    ASSERT_NE(player, nullptr);
    // Without a fifth trail the loop below could pass with trail 4 never looked at.
    ASSERT_GT(player->_List_Smoke.size(), 4u);
    // Exactly one trail may be on: the bought one, with the default trail off.
    for (std::size_t k = 0; k < player->_List_Smoke.size(); ++k)
        EXPECT_EQ(player->_List_Smoke[k]->active_self(), k == 4) << k;
}
