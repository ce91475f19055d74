// The coin burst and the gem counter tween on a small canvas: where the coins start, pop and land,
// that they hide on landing, and how the counter rolls to its new value.
#include <gtest/gtest.h>

#include "engine/scene/builder.hpp"
#include "engine/scene/registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/register.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/rewards/CoinBurst.hpp"
#include "game/menu/GemCounterTween.hpp"

using namespace knockabout;

namespace {

// Builds a small UI world by hand and steps it in fixed frames to watch play_coin_burst and
// tween_gem_counter at chosen moments. The fixture lays out a hidden template coin, a full-size
// parent, a tile to start from and a counter to fly to, and hands all but the tile over as parts.
// Each animation test starts its animation first, then steps the world, then reads positions or
// text.
constexpr float kFrame = 1.f / 60.f;

class Burst : public testing::Test {
protected:
    // The member initialisers have already created the canvas and its elements when this body
    // runs. The services and systems go in next, and bring_to_life comes last, once the screen has
    // its size and the template coin is off.
    Burst() {
        screen.width = 1920;
        screen.height = 1080;
        world.set_service<ka::Screen>(&screen);
        ka::install_ui(world);
        ka::install_tweens(world);
        ka::register_ui_components(registry);
        world.set_service<ka::SceneBuilder>(&builder);
        canvas.add<ka::Canvas>();
        coin.set_active(false);
        world.bring_to_life(canvas);
    }
    ka::Object& element(ka::Object& parent, const std::string& name, ka::vec2 at, ka::vec2 size, bool full = false) {
        ka::Object& o = world.create(name, &parent);
        auto& r = o.add<ka::UiRect>();
        if (full) {
            r.anchor_min = {0, 0};
            r.anchor_max = {1, 1};
        }
        r.anchored_position = at;
        r.size = size;
        o.add<ka::Image>();
        return o;
    }
    // Screen point of an element's centre: the canvas is the screen here.
    ka::vec2 on_screen(const ka::Object& o) { return *world.system<ka::UiSystem>()->screen_point(o, {0.5f, 0.5f}); }
    // Steps whole frames and cuts off a fraction: 0.55 gives 33 frames, 0.6 gives 36.
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) world.step(kFrame);
    }

    ka::Screen screen;
    // Members are built in the order written, so the world must stay above the references made
    // from it, and the elements above parts, which takes their addresses.
    ka::World world;
    ka::ComponentRegistry registry;
    ka::Content content{"/nonexistent"};
    ka::SceneBuilder builder{world, registry, content};
    ka::Object& canvas = world.create("Canvas");
    ka::Object& parent = element(canvas, "Coins", {0, 0}, {0, 0}, /*full=*/true);
    ka::Object& coin = element(canvas, "Coin", {0, 0}, {60, 60});
    ka::Object& tile = element(canvas, "Tile", {-600, 100}, {200, 200});
    ka::Object& counter = element(canvas, "Counter", {700, 450}, {300, 90});
    CoinBurstParts parts{&coin, &parent, &counter};
};

TEST_F(Burst, TenCoinsPopAroundTheStartAndLandHiddenOnTheCounter) {
    ka::Random random(7);
    const std::vector<ka::Object*> coins = play_coin_burst(world, random, parts, tile);
    ASSERT_EQ(coins.size(), 10u);
    world.step(kFrame);
    const ka::vec2 start = on_screen(tile);
    for (ka::Object* c : coins) {
        EXPECT_EQ(c->parent(), &parent);
        EXPECT_TRUE(c->active_self());
        const ka::vec2 at = on_screen(*c);
        EXPECT_LE(std::abs(at.x - start.x), kBurstScatter * 1.6f);  // out-back overshoots a little
        EXPECT_LE(std::abs(at.y - start.y), kBurstScatter * 1.6f);
    }
    seconds(0.55f);  // the shortest pop and flight are over, the longest not
    int landed = 0;
    for (ka::Object* c : coins) landed += !c->active_self();
    // By now 34 frames have passed, about 0.57 s, and at least one coin must still be visible;
    // after 70 frames all ten must be hidden.
    EXPECT_LT(landed, 10);
    seconds(0.6f);
    for (ka::Object* c : coins) {
        EXPECT_FALSE(c->active_self());
        // The coins' parent covers the canvas, so a coin's offset is the counter's place on it.
        EXPECT_NEAR(c->transform.local_position().x, 700, 0.01f);
        EXPECT_NEAR(c->transform.local_position().y, 450, 0.01f);
    }
    EXPECT_FALSE(coin.active_self()) << "the template itself stays hidden";
}

TEST_F(Burst, AMissingPieceOrAnElementOffScreenLaunchesNothing) {
    ka::Random random(1);
    EXPECT_TRUE(play_coin_burst(world, random, {nullptr, &parent, &counter}, tile).empty());
    counter.set_active(false);
    EXPECT_TRUE(play_coin_burst(world, random, parts, tile).empty());
    // Both refused calls share this parent, so a count of zero shows that neither left a half-made
    // burst behind.
    EXPECT_EQ(parent.child_count(), 0u);
}

TEST_F(Burst, TheCounterRollsLeftToRightToTheNewBalanceInOneSecond) {
    ka::Object& o = world.create("Gems", &canvas);
    auto& t = o.add<ka::Text>();
    world.bring_to_life(o);
    t.text = "95";
    tween_gem_counter(world, t, 110);
    EXPECT_TRUE(t.rich_text);
    seconds(0.5f);
    // After 30 frames the first character has changed from the 9 of 95 to the 1 of 110.
    EXPECT_EQ(t.text.substr(0, 1), "1") << "the new digits come in from the left: " << t.text;
    seconds(0.55f);
    EXPECT_EQ(t.text, "110");
}

}  // namespace
