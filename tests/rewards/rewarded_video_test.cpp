// Rewarded videos of the reward panels against an advert service that misbehaves: an answer delivered
// twice pays once, and one for a panel that is gone pays through what the panel left, touching nothing else.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/store/memory_store.hpp"
#include "game/rewards/RewardedVideo.hpp"

using namespace knockabout;

namespace {

// Keeps every completion so the test decides when, and how often, it is called.
class HeldAdverts final : public ka::AdvertService {
public:
    void initialise() override {}
    bool initialised() const override { return true; }
    void show_rewarded(Completion on_done) override { held.push_back(std::move(on_done)); }
    void update(float) override {}
    std::vector<Completion> held;
};

class Panel : public ka::Component {
public:
    std::string type_name() const override { return "Panel"; }
    void CompleteMethod(bool completed, const std::string&) { answers += completed ? 1 : 100; }
    int answers = 0;
};

struct Videos : testing::Test {
    Videos() {
        world.set_service<ka::KeyValueStore>(&store);
        world.set_service<ka::AdvertService>(&adverts);
        world.bring_to_life(holder);
    }
    void ask() {
        show_rewarded_video(world, panel, [](Profile& p) { p.add(keys::Gem, 15); });
    }
    ka::World world;
    ka::MemoryStore store;
    HeldAdverts adverts;
    ka::Object& holder = world.create("Panel");
    Panel& panel = holder.add<Panel>();
    Profile profile{store};
};

TEST_F(Videos, AnAnswerDeliveredTwiceReachesThePanelOnce) {
    ask();
    adverts.held[0](true, "Sponsor");
    adverts.held[0](true, "Sponsor");
    EXPECT_EQ(panel.answers, 1);
    EXPECT_EQ(profile.get(keys::Gem), 0) << "a live panel pays by itself";
}

TEST_F(Videos, AnAnswerForAPanelThatIsGonePaysOnlyForAWatchedVideo) {
    struct Case {
        bool completed;
        int gems;
        const char* line;
    };
    for (const Case c : {Case{true, 15, "Closed rewarded from: Sponsor -> Completed True"},
                         Case{false, 0, "Closed rewarded from: Sponsor -> Completed False"}}) {
        profile.set(keys::Gem, 0);
        ka::Object& o = world.create("Gone");
        Panel& gone = o.add<Panel>();
        world.bring_to_life(o);
        show_rewarded_video(world, gone, [](Profile& p) { p.add(keys::Gem, 15); });
        world.destroy(o);
        world.step(1.f / 60);
        ka::LogCapture log;
        adverts.held.back()(c.completed, "Sponsor");
        adverts.held.back()(c.completed, "Sponsor");
        EXPECT_EQ(profile.get(keys::Gem), c.gems);
        EXPECT_TRUE(log.contains(c.line));
    }
}

}  // namespace
