// The gem shop tab, by taps: videos watched or closed from its rows, the burst from the row, the pack's
// count of owned characters, the showcase put away, and a video that answers after the menu is gone.
#include <gtest/gtest.h>

#include "engine/ui/ui_system.hpp"
#include "rewards/rewards_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {

const std::string kShopCard = "Canvas/Panel_Shop/Card";
std::string watch(int row) { return kShopCard + "/Row" + std::to_string(row) + "/Watch"; }

// The tests drive the real menu by taps: open_shop() leads to the shop tab, watch(row) names a
// row's video button, and payments are read back from the profile and the coin burst.
class Shop : public RewardsFixture {
protected:
    void SetUp() override { profile.set(keys::ADAY, kNoon.month_day_year()); }
    // An ASSERT inside this helper leaves only the helper, so a test whose shop did not open still
    // runs on and reports further failures.
    void open_shop() {
        to_menu();
        ASSERT_TRUE(tap(tab("Shop")));
        seconds(0.6f);  // the panel has slid in
    }
};

TEST_F(Shop, EveryWatchedVideoPaysFifteenGemsAndAClosedOneNothing) {
    struct Case {
        std::vector<bool> videos;
        int gems;
    };
    for (const Case& c : {Case{{true}, 15}, Case{{false}, 0}, Case{{true, true}, 30}, Case{{false, true}, 15}}) {
        SCOPED_TRACE(c.videos.size());
        // The profile outlives each pass, so the balance starts again from zero.
        profile.set(keys::Gem, 0);
        open_shop();
        int row = 1;
        for (bool completed : c.videos) {
            adverts->script({completed, "Sponsor"});
            ASSERT_TRUE(tap(watch(row++)));
            frames(2);
        }
        EXPECT_EQ(gems(), c.gems);
        // Ten coins fly for each paid video: two watched ones give 30 gems and 10 * (30 / 15) = 20
        // coins, a closed one gives none.
        EXPECT_EQ(coins_under(kShopCard + "/Coins"), 10 * (c.gems / 15));
        // The balance is paid at once, while the counter's text is read only after the burst has
        // had time to finish.
        seconds(1.2f);
        EXPECT_EQ(shown_text(kShopCard + "/GemCounter/Gemtxt"), std::to_string(c.gems));
    }
}

TEST_F(Shop, TheCoinsBurstFromTheRowThatAskedAndTheShowcaseIsPutAway) {
    open_shop();
    EXPECT_FALSE(shown(kCharacters));
    EXPECT_EQ(shown_text(kShopCard + "/Pack/CharacterCount"), "4/40") << "0 and 26, and the pack's 10 and 20";
    ASSERT_TRUE(tap(watch(3)));
    frames(1);
    auto& ui = *game->world().system<ka::UiSystem>();
    const ka::vec2 row = *ui.screen_point(*find(kShopCard + "/Row3"), {0.5f, 0.5f});
    ka::Object& coins = *find(kShopCard + "/Coins");
    // The template and ten copies; child 1 is taken as the first copy.
    ASSERT_EQ(coins.child_count(), 11u);
    const ka::vec2 first = *ui.screen_point(*coins.child(1), {0.5f, 0.5f});
    // The limit of 25 is in layout units, so it shrinks with the screen: Coins drawn 780 wide
    // gives a scale of 0.5 and a limit of 12.5.
    const float scale = ui.screen_rect(*find(kShopCard + "/Coins"))->size.x / 1560.f;
    EXPECT_LT(glm::length(first - row), 25 * scale) << "a coin starts within its scatter of the row's middle";
}

TEST_F(Shop, AVideoThatEndsAfterTheMenuHasGoneStillPaysOnce) {
    open_shop();
    ASSERT_TRUE(tap(watch(1)));
    // The menu is replaced before any further frames run, so the answer finds its panel gone.
    game->scenes().load_now(*game->scenes().entry(1));
    frames(3);
    EXPECT_EQ(gems(), 15);
    EXPECT_EQ(adverts->shows(), 1);
}

}  // namespace
