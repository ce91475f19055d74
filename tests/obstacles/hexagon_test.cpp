// Hexagon floor tiles: when a touch sets one off, the flash and dip, the second after which it vanishes, and
// what is left of a tile that is not a head tile.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/store/memory_store.hpp"
#include "game/accessibility/accessibility.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/obstacles/HaxagonManager.hpp"
#include "game/race/CameraController.hpp"

using namespace knockabout;

namespace {
constexpr float kFrame = 1.f / 50.f;  // one physics step per frame

class Hexagons : public testing::Test {
protected:
    ka::World world{11};
    ka::PhysicsWorld& physics = ka::install_physics(world);
    ka::Object& rig = world.create("CameraRig");
    CameraController& camera = rig.add<CameraController>();

    void SetUp() override {
        ka::install_tweens(world);
        // The rig is never brought to life (it would fly in); it only carries the race-running flag.
        CameraController::Instance = &camera;
    }
    void TearDown() override { CameraController::Instance = nullptr; }

    struct Tile {
        ka::Object& root;
        HaxagonManager& hex;
        ka::MeshRenderer& mesh;
    };
    Tile tile(ka::vec3 at, bool head = false) {
        ka::Object& o = world.create("Tile");
        o.set_tag("Hexagonal");
        o.transform.set_position(at);
        o.add<ka::HexPrismCollider>().set_dimensions(1, 0.4f);
        ka::Object& look = world.create("Hexagon", &o);
        auto& mesh = look.add<ka::MeshRenderer>();
        mesh.set_mesh(ka::MeshKind::HexPrism, {2, 0.4f, 2});
        ka::Object& cut = world.create("NavCut", &o);
        cut.set_active(false);
        auto& h = o.add<HaxagonManager>();
        h.Hexagon = &look;
        h.NavCut = &cut;
        h.HeadHexa = head;
        world.bring_to_life(o);
        world.step(kFrame);  // before the first frame
        return {o, h, mesh};
    }
    ka::Object& runner(const char* tag, ka::vec3 feet = ka::vec3(0)) {
        ka::Object& o = world.create(std::string("runner-") + tag);
        o.set_tag(tag);
        o.transform.set_position(feet);
        o.add<ka::Body>().set_freeze_rotation(true, true, true);
        o.add<ka::CapsuleCollider>().set_dimensions(0.35f, 1.8f);
        o.get<ka::CapsuleCollider>()->set_center({0, 0.9f, 0});
        world.bring_to_life(o);
        return o;
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.step(kFrame);
    }
    static ka::Contact touch(ka::Object& other) { return ka::Contact{&other}; }
    static bool flashing(const Tile& t) { return t.mesh.material().color().r == HaxagonManager::kFlash.r; }
    static bool white(const Tile& t) { return t.mesh.material().color() == ka::Color{1, 1, 1, 1}; }
    static bool gone(const Tile& t) { return !t.hex.Hexagon->active_self(); }
};
}  // namespace

TEST_F(Hexagons, ARunnersFirstTouchInTheRaceFlashesDipsAndRemovesTheTileASecondLater) {
    Tile t = tile({0, 2, 0});
    t.hex.on_contact_begin(touch(runner("Human")));  // the camera is still flying in
    t.hex.on_contact_begin(touch(runner("Player")));
    EXPECT_FALSE(t.hex.Own);
    run(1.5f);
    EXPECT_FALSE(gone(t));

    camera.isflllowPlayer = true;
    t.hex.on_contact_begin(touch(runner("Ball")));  // not a runner
    EXPECT_FALSE(t.hex.Own);
    t.hex.on_contact_begin(touch(runner("Player")));
    EXPECT_TRUE(t.hex.Own);
    EXPECT_EQ(t.mesh.material().color(), (ka::Color{5, 5, 5, 1}));
    run(0.2f);
    EXPECT_NEAR(t.root.transform.position().y, 1.7f, 1e-3);  // down 0.3 in 0.2 s
    run(0.2f);
    EXPECT_NEAR(t.root.transform.position().y, 2.0f, 1e-3);  // and back up in the next 0.2 s
    run(0.44f);
    EXPECT_EQ(t.mesh.material().color(), (ka::Color{1, 1, 1, 1}));  // white again after 0.8 s
    EXPECT_FALSE(gone(t));
    run(0.2f);
    EXPECT_TRUE(gone(t));
}

TEST_F(Hexagons, SeveralRunnersOnOneTileSetItOffOnceAndLaterTouchesDoNotRestartItsTimer) {
    camera.isflllowPlayer = true;
    Tile t = tile({0, 0, 0});
    t.hex.on_contact_begin(touch(runner("Human")));
    run(0.5f);
    t.hex.on_contact_begin(touch(runner("Player")));
    t.hex.on_contact_begin(touch(runner("Human")));
    run(0.32f);
    EXPECT_TRUE(white(t));  // no second flash
    run(0.14f);
    EXPECT_FALSE(gone(t));
    run(0.06f);
    EXPECT_TRUE(gone(t));  // a second after the first touch
}

TEST_F(Hexagons, TheStartVolumeSetsATileOffWithoutOwningItSoATouchSetsItOffAgain) {
    Tile t = tile({0, 0, 0});
    ka::Object& start = world.create("BoxStart");
    start.set_tag("Start");
    auto& volume = start.add<ka::BoxCollider>();
    volume.set_trigger(true);
    t.hex.on_trigger_enter(volume);  // neither the camera flag nor Own is asked
    EXPECT_TRUE(flashing(t));
    EXPECT_FALSE(t.hex.Own);

    camera.isflllowPlayer = true;
    run(0.5f);
    const float before = t.root.transform.position().y;
    t.hex.on_contact_begin(touch(runner("Human")));
    EXPECT_TRUE(flashing(t));  // a second flash
    EXPECT_TRUE(t.hex.Own);
    run(0.1f);
    EXPECT_LT(t.root.transform.position().y, before - 0.1f);  // and a second dip
    run(0.44f);
    EXPECT_TRUE(gone(t));  // still one second after the start volume
}

TEST_F(Hexagons, AVanishedTileLeavesAHexagonalTriggerVolumeThatRunnersFallThroughAndCutsTheNavigation) {
    camera.isflllowPlayer = true;
    Tile t = tile({0, 0, 0});
    ka::Object& bot = runner("Human", {0, 0.25f, 0});
    for (int i = 0; i < 25 && !t.hex.Own; ++i) run(kFrame);  // the bot lands on the tile, which sets it off
    ASSERT_TRUE(t.hex.Own);
    run(0.5f);
    EXPECT_GT(bot.transform.position().y, 0.1f);
    run(0.52f);
    ASSERT_TRUE(gone(t));
    EXPECT_TRUE(t.root.active_self());
    EXPECT_TRUE(t.root.compare_tag("Hexagonal"));
    EXPECT_TRUE(t.root.get<ka::Collider>()->is_trigger());
    EXPECT_TRUE(t.hex.NavCut->active_self());
    run(0.6f);
    EXPECT_LT(bot.transform.position().y, -0.5f);  // nothing carries it any more
}

TEST_F(Hexagons, AHeadTileGoesWhole) {
    camera.isflllowPlayer = true;
    Tile t = tile({0, 0, 0}, /*head=*/true);
    t.hex.on_contact_begin(touch(runner("Player")));
    run(1.05f);
    EXPECT_FALSE(t.root.active_self());
    EXPECT_FALSE(t.root.get<ka::Collider>()->is_trigger());
}

TEST_F(Hexagons, AStartVolumeWithAKinematicBodySetsOffTheStaticTilesItIsSwitchedOnAround) {
    Tile inside = tile({0, 0, 0});
    Tile outside = tile({6, 0, 0});
    ka::Object& start = world.create("BoxStart");
    start.set_tag("Start");
    start.add<ka::Body>().set_kinematic(true);
    auto& volume = start.add<ka::BoxCollider>();
    volume.set_size({4, 2, 4});
    volume.set_trigger(true);
    start.set_active(false);
    world.bring_to_life(start);
    run(0.2f);
    start.set_active(true);
    run(0.1f);
    EXPECT_FALSE(white(inside));
    EXPECT_TRUE(white(outside));
    run(1);
    EXPECT_TRUE(gone(inside));
    EXPECT_FALSE(gone(outside));
}

TEST_F(Hexagons, TheNavigationCutIsACoinFlipWhenATileIsSetOff) {
    camera.isflllowPlayer = true;
    int cut = 0;
    for (int i = 0; i < 200; ++i) {
        Tile t = tile({i * 3.f, 0, 0});
        t.hex.SetEvent();
        cut += t.hex.NavCut->active_self();
    }
    EXPECT_GT(cut, 70);
    EXPECT_LT(cut, 130);
}

TEST_F(Hexagons, WithColourSafeCuesASetOffTileAlsoShrinksInBeatsUntilItGoes) {
    ka::MemoryStore store;
    world.set_service<ka::KeyValueStore>(&store);
    auto& settings = world.add_system(std::make_unique<AccessibilitySystem>());
    camera.isflllowPlayer = true;
    for (const int on : {0, 1}) {
        store.set_int(keys::ColourSafeCues.name, on);
        settings.reload(world);
        Tile t = tile({4.f * on, 0, 0});
        t.hex.on_contact_begin(touch(runner("Player", {4.f * on, 0, 0})));
        // the visible tile's width across, sampled every frame until it goes
        std::vector<float> widths;
        while (!gone(t) && widths.size() < 100) {
            run(kFrame);
            widths.push_back(t.hex.Hexagon->transform.local_scale().x);
        }
        ASSERT_TRUE(gone(t)) << on;
        const float narrowest = *std::min_element(widths.begin(), widths.end());
        if (on == 0) {
            EXPECT_FLOAT_EQ(narrowest, 1) << "without the setting the tile keeps its shape";
            continue;
        }
        EXPECT_LT(narrowest, 0.6f);
        EXPECT_FLOAT_EQ(t.hex.Hexagon->transform.local_scale().y, 1);  // thinner across, never flatter
        // three beats: the width turns from shrinking to growing three times, each low lower than the last
        std::vector<float> lows;
        for (std::size_t i = 1; i + 1 < widths.size(); ++i)
            if (widths[i] < widths[i - 1] && widths[i] <= widths[i + 1]) lows.push_back(widths[i]);
        ASSERT_GE(lows.size(), 2u);
        for (std::size_t i = 1; i < lows.size(); ++i) EXPECT_LT(lows[i], lows[i - 1]);
    }
}
