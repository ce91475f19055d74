// The sponsor card, the offline form of rewarded adverts: closed early it reports not completed,
// watched for five unscaled seconds it reports completed, and every show reports exactly once.
#include <gtest/gtest.h>

#include "engine/ui/sponsor_card.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_test_driver.hpp"
#include "fixture.hpp"

namespace ka::test {
namespace {

struct Reports {
    std::vector<std::pair<bool, std::string>> got;
    AdvertService::Completion callback() {
        return [this](bool completed, const std::string& who) { got.emplace_back(completed, who); };
    }
};

struct Card : UiWorld {
    Card() : adverts(world) { adverts.initialise(); }
    // One frame of the app: the world, then the advert service on the main thread.
    void frame() {
        world.step(kFrame);
        adverts.update(kFrame);
    }
    SponsorCardAdverts adverts;
    Reports reports;
};

TEST(SponsorCard, ClosingEarlyReportsNotCompletedOnce) {
    Card c;
    c.adverts.show_rewarded(c.reports.callback());
    c.frame();
    ASSERT_TRUE(c.adverts.showing());
    EXPECT_TRUE(ui_test::tap(c.world, "SponsorCard/Panel/Close"));
    EXPECT_TRUE(c.reports.got.empty());  // the report waits for the next update
    c.frame();
    ASSERT_EQ(c.reports.got.size(), 1u);
    EXPECT_EQ(c.reports.got[0], std::make_pair(false, std::string("Knockabout")));
    EXPECT_FALSE(c.adverts.showing());
    for (int i = 0; i < 400; ++i) c.frame();
    EXPECT_EQ(c.reports.got.size(), 1u);
    EXPECT_EQ(c.world.find("SponsorCard"), nullptr);
}

TEST(SponsorCard, WatchingFiveUnscaledSecondsReportsCompletedAndClosesTheCard) {
    Card c;
    c.world.time().scale = 0;  // the race is paused behind the card
    c.adverts.show_rewarded(c.reports.callback());
    auto* countdown = c.world.find("SponsorCard/Panel/Clock/Countdown")->get<Text>();
    EXPECT_EQ(countdown->text, "5");
    // after 4.5 s the clock shows the last second
    for (int i = 0; i < 270; ++i) c.frame();
    EXPECT_EQ(countdown->text, "1");
    EXPECT_TRUE(c.reports.got.empty());
    // after 5 s and one frame it is over
    for (int i = 0; i < 31; ++i) c.frame();
    ASSERT_EQ(c.reports.got.size(), 1u);
    EXPECT_TRUE(c.reports.got[0].first);
    EXPECT_EQ(c.reports.got[0].second, "Knockabout");
    c.frame();
    EXPECT_EQ(c.world.find("SponsorCard"), nullptr);
    // the close button is gone with it: a late tap changes nothing
    EXPECT_FALSE(ui_test::tap(c.world, "SponsorCard/Panel/Close"));
    for (int i = 0; i < 60; ++i) c.frame();
    EXPECT_EQ(c.reports.got.size(), 1u);
}

TEST(SponsorCard, ScriptedAnswersEndTheNextShowsInTurn) {
    Card c;
    c.adverts.answer_next(AdvertAnswer::Fail);
    c.adverts.answer_next(AdvertAnswer::Close);
    c.adverts.show_rewarded(c.reports.callback());  // no video: refused without a card
    EXPECT_FALSE(c.adverts.showing());
    c.frame();
    ASSERT_EQ(c.reports.got.size(), 1u);
    EXPECT_FALSE(c.reports.got[0].first);

    c.adverts.show_rewarded(c.reports.callback());  // closed early, after a second on screen
    EXPECT_TRUE(c.adverts.showing());
    for (int i = 0; i < 55; ++i) c.frame();
    EXPECT_EQ(c.reports.got.size(), 1u);
    for (int i = 0; i < 10; ++i) c.frame();
    ASSERT_EQ(c.reports.got.size(), 2u);
    EXPECT_FALSE(c.reports.got[1].first);
    EXPECT_FALSE(c.adverts.showing());

    c.adverts.show_rewarded(c.reports.callback());  // answers used up: the card plays out
    for (int i = 0; i < 310; ++i) c.frame();
    ASSERT_EQ(c.reports.got.size(), 3u);
    EXPECT_TRUE(c.reports.got[2].first);
}

TEST(SponsorCard, TheCardCoversTheSceneAndSurvivesASceneChange) {
    Card c;
    Object& hud = c.canvas("Hud", 50);
    auto& receiver = hud.add<Receiver>();
    c.panel(hud, "Pause", {0, 0}, {1920, 1080}).add<Button>().on_click = {&hud, "Hit", {}};
    c.world.bring_to_life(hud);
    c.adverts.show_rewarded(c.reports.callback());
    c.frame();
    EXPECT_FALSE(ui_test::tap(c.world, "Hud/Pause"));
    EXPECT_EQ(receiver.calls, 0);
    c.world.unload_scene_objects();
    c.frame();
    EXPECT_TRUE(c.adverts.showing());
    EXPECT_TRUE(c.reports.got.empty());
}

TEST(SponsorCard, ASecondShowWhileOpenIsRefusedAndTheFirstCarriesOn) {
    Card c;
    Reports second;
    c.adverts.show_rewarded(c.reports.callback());
    c.adverts.show_rewarded(second.callback());
    c.frame();
    ASSERT_EQ(second.got.size(), 1u);
    EXPECT_FALSE(second.got[0].first);
    EXPECT_TRUE(c.adverts.showing());
    for (int i = 0; i < 301; ++i) c.frame();
    ASSERT_EQ(c.reports.got.size(), 1u);
    EXPECT_TRUE(c.reports.got[0].first);
    EXPECT_EQ(second.got.size(), 1u);
}

TEST(SponsorCard, ACallbackMayAskForTheNextCardAndARemovedCardReportsNotCompleted) {
    Card c;
    bool asked_again = false;
    c.adverts.show_rewarded([&](bool, const std::string&) {
        asked_again = true;
        c.adverts.show_rewarded(c.reports.callback());
    });
    c.frame();
    ASSERT_TRUE(ui_test::tap(c.world, "SponsorCard/Panel/Close"));
    c.frame();
    EXPECT_TRUE(asked_again);
    EXPECT_TRUE(c.adverts.showing());
    // something tore the card down behind the service's back
    c.world.destroy(*c.adverts.card());
    c.frame();
    ASSERT_EQ(c.reports.got.size(), 1u);
    EXPECT_FALSE(c.reports.got[0].first);
    EXPECT_FALSE(c.adverts.showing());
}

TEST(SponsorCard, AShowBeforeTheServiceStartsIsRefused) {
    UiWorld u;
    SponsorCardAdverts adverts(u.world);
    Reports r;
    adverts.show_rewarded(r.callback());
    EXPECT_FALSE(adverts.showing());
    adverts.update(kFrame);
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_FALSE(r.got[0].first);
}

}  // namespace
}  // namespace ka::test
