// Cannons and bombs on real physics: the fixed cannon's pool, the swinging cannon's cycle, a bomb's
// launch, life and bursts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/runtime.hpp"
#include "bots/bot_fixture.hpp"
#include "engine/physics/body.hpp"
#include "engine/render/particle_effect.hpp"
#include "game/obstacles/BoomManager.hpp"
#include "game/obstacles/CanonManager.hpp"
#include "game/obstacles/Canon_1Manager.hpp"
#include "race/player_fixture.hpp"

using namespace knockabout;

namespace {
constexpr float kFrame = 1.f / 60.f;

// A cannon of either kind with its muzzle and smoke, high above an empty world, on the game's own bomb.
nlohmann::json cannon(const std::string& type, float yaw, nlohmann::json fields = nlohmann::json::object()) {
    fields["type"] = type;
    fields["Boom"] = "Boom";
    fields["Pos"] = "Cannon/Muzzle";
    fields["Smoke"] = "Cannon/Muzzle/Smoke";
    return {{"name", "Cannon"}, {"position", {0, 20, 0}}, {"rotation", {0, yaw, 0}}, {"components", {fields}},
            {"children", {{{"name", "Muzzle"}, {"position", {0, 0, 1}},
                           {"children", {{{"name", "Smoke"},
                                          {"components", {{{"type", "ParticleEffect"}, {"preset", "muzzle_smoke"}}}}}}}}}}};
}

class Cannons : public testing::Test {
protected:
    std::unique_ptr<Runtime> game;

    void SetUp() override {
        RuntimeConfig config;
        config.content_dir = KNOCKABOUT_CONTENT_DIR;
        config.seed = 5;
        game = std::make_unique<Runtime>(std::move(config));
    }
    ka::Object& build(nlohmann::json object) {
        const auto report = game->builder().build_scene({{"objects", {std::move(object)}}}, "cannon-test");
        EXPECT_TRUE(report.ok()) << testing::PrintToString(report.errors);
        return *report.roots.front();
    }
    void run(float seconds) { game->run_frames(static_cast<long>(seconds / kFrame + 0.5f), kFrame); }
    ka::Object& bomb_at(ka::vec3 at, float yaw = 0) {
        ka::Object* bomb = game->builder().instantiate({"Boom"}, at, ka::euler_degrees({0, yaw, 0}));
        EXPECT_NE(bomb, nullptr);
        return *bomb;
    }
    // A solid box with a tag, for a bomb to touch.
    ka::Object& block(const std::string& tag, ka::vec3 at, ka::vec3 size) {
        return build({{"name", "Block-" + tag}, {"tag", tag}, {"position", {at.x, at.y, at.z}},
                      {"components", {{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}}}});
    }
    std::vector<ka::ParticleEffect*> explosions() {
        std::vector<ka::ParticleEffect*> out;
        for (auto* e : game->world().find_components<ka::ParticleEffect>())
            if (e->kind() == ka::ParticleKind::Explosion) out.push_back(e);
        return out;
    }
    std::vector<BoomManager*> bombs() { return game->world().find_components<BoomManager>(); }
    static float horizontal_speed(ka::Object& o) {
        const ka::vec3 v = o.get<ka::Body>()->velocity();
        return glm::length(ka::vec2(v.x, v.z));
    }
};
}  // namespace

TEST_F(Cannons, ABombLaunchesAlongItsHeadingAfterATenthAndBurstsOnceItsLifeIsUp) {
    ka::Object& bomb = bomb_at({0, 30, 0}, 90);
    bomb.get<BoomManager>()->timerDestroy = 3;
    run(0.08f);
    EXPECT_LT(horizontal_speed(bomb), 0.01f);
    run(0.05f);
    const ka::vec3 v = bomb.get<ka::Body>()->velocity();
    EXPECT_NEAR(v.x, BoomManager::kLaunchSpeed, 0.01f);  // a yaw of 90 faces +x
    EXPECT_NEAR(v.z, 0, 0.01f);
    run(2.9f);  // 3.03 s: alive until 3 + 0.1 s
    EXPECT_TRUE(bomb.active_self());
    EXPECT_TRUE(explosions().empty());
    run(0.1f);
    EXPECT_FALSE(bomb.active_self());
    ASSERT_EQ(explosions().size(), 1u);
    EXPECT_TRUE(explosions()[0]->is_playing());  // the new effect plays by itself
    EXPECT_LT(glm::distance(explosions()[0]->transform().position(), bomb.transform.position()), 1e-3f);
}

TEST_F(Cannons, ABombBurstsOnTheFirstRacerItTouchesEvenBeforeItIsLaunchedButNotOnTheGround) {
    block("Ground", {0, -0.5f, 0}, {6, 1, 6});
    ka::Object& resting = bomb_at({-2, 0.25f, 0}, 90);
    resting.get<BoomManager>()->timerDestroy = 10;
    ka::Object& runner = block("Human", {2, 0.9f, 0}, {0.7f, 1.8f, 0.7f});
    ka::Object& touching = bomb_at({2, 0.9f, -0.6f});  // against the runner's side, not yet launched
    run(0.05f);
    EXPECT_FALSE(touching.active_self());
    EXPECT_EQ(explosions().size(), 1u);
    EXPECT_TRUE(resting.active_self());  // lying on the floor does nothing
    // Launched along +x, the resting bomb rolls into the runner and bursts there.
    run(1.5f);
    EXPECT_FALSE(resting.active_self());
    EXPECT_EQ(explosions().size(), 2u);
    EXPECT_TRUE(runner.active_self());
}

TEST_F(Cannons, ABombMakesItsExplosionOnceAndReplaysItWhereverItBurstsLater) {
    ka::Object& bomb = bomb_at({0, 30, 0});
    auto& b = *bomb.get<BoomManager>();
    b.timerDestroy = 1;
    b.scaleSmoke = 3;
    run(1.2f);
    ASSERT_FALSE(bomb.active_self());
    ASSERT_EQ(explosions().size(), 1u);
    ka::ParticleEffect* effect = explosions()[0];
    EXPECT_EQ(b.poolSmoke, effect);
    EXPECT_FLOAT_EQ(effect->transform().local_scale().x, 3);
    run(2);
    EXPECT_FALSE(effect->is_playing());

    bomb.transform.set_position({40, 30, 0});
    bomb.set_active(true);  // as a cannon's pool brings it back
    run(1.2f);
    ASSERT_FALSE(bomb.active_self());
    EXPECT_EQ(explosions().size(), 1u);
    EXPECT_TRUE(effect->is_playing());
    EXPECT_NEAR(effect->transform().position().x, 40, 0.5f);
}

TEST_F(Cannons, TheFixedCannonMakesNineBombsThenReusesTheFirstEightInTurn) {
    ka::Object& c = build(cannon("Canon_1Manager", 0, {{"timerDestroyBoom", 30}, {"scaleSmoke", 2}, {"SCALE", 3}}));
    auto& canon = *c.get<Canon_1Manager>();
    canon.set_enabled(false);  // the shots are fired by hand here, the timing has its own test
    run(0.05f);
    const ka::vec3 muzzle = canon.Pos->transform.position();
    std::vector<int> reused;
    for (int shot = 1; shot <= 18; ++shot) {
        canon.Fire();
        if (shot <= 9) {
            ASSERT_EQ(canon.PoolBoom.size(), static_cast<std::size_t>(shot));
            ka::Object& made = *canon.PoolBoom.back();
            EXPECT_FLOAT_EQ(made.transform.local_scale().x, 3);
            EXPECT_EQ(made.get<BoomManager>()->timerDestroy, 30);
            EXPECT_EQ(made.get<BoomManager>()->scaleSmoke, 2);
        } else {
            ASSERT_EQ(canon.PoolBoom.size(), 9u);
            for (int i = 0; i < 9; ++i)
                if (glm::distance(canon.PoolBoom[i]->transform.position(), muzzle) < 1e-3f) reused.push_back(i);
        }
        run(0.5f);  // every bomb is on its way before the next shot
    }
    EXPECT_EQ(reused, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(bombs().size(), 9u);
}

TEST_F(Cannons, AFixedCannonWaitsBetweenItsTimesThenFiresAndSmokes) {
    ka::Object& c = build(cannon("Canon_1Manager", 0, {{"TimeA", 1.5}, {"TimeB", 1.5}}));
    auto& canon = *c.get<Canon_1Manager>();
    run(1.45f);
    EXPECT_TRUE(canon.PoolBoom.empty());
    EXPECT_FALSE(canon.Smoke->is_emitting());
    run(0.1f);
    EXPECT_EQ(canon.PoolBoom.size(), 1u);
    EXPECT_TRUE(canon.Smoke->is_emitting());
    run(1.25f);  // the smoke pause is over within 1.2 s
    EXPECT_FALSE(canon.Smoke->is_emitting());
    run(1.5f);
    EXPECT_EQ(canon.PoolBoom.size(), 2u);
}

TEST_F(Cannons, ABombStillFlyingWhenItsTurnComesIsOnlyBroughtBackAndKeepsItsOwnLife) {
    ka::Object& c = build(cannon("Canon_1Manager", 0, {{"timerDestroyBoom", 6}}));
    auto& canon = *c.get<Canon_1Manager>();
    canon.set_enabled(false);
    run(0.05f);
    canon.Fire();
    ka::Object& first = *canon.PoolBoom[0];
    for (int i = 1; i < 9; ++i) {
        run(0.25f);
        canon.Fire();
    }
    run(0.25f);  // 2.25 s into bomb 0's life of 6.1 s
    const ka::vec3 flying = first.get<ka::Body>()->velocity();
    ASSERT_NEAR(flying.z, BoomManager::kLaunchSpeed, 0.05f);  // launched along the cannon's heading, +z

    c.transform.set_euler({0, 90, 0});  // the cannon now faces +x
    canon.Fire();                        // bomb 0's turn
    EXPECT_LT(glm::distance(first.transform.position(), canon.Pos->transform.position()), 1e-3f);
    run(0.3f);
    const ka::vec3 v = first.get<ka::Body>()->velocity();
    EXPECT_NEAR(v.z, flying.z, 0.05f);  // no new launch along +x
    EXPECT_NEAR(v.x, 0, 0.05f);
    run(3.45f);  // 6.0 s since it was made
    EXPECT_TRUE(first.active_self());
    run(0.2f);
    EXPECT_FALSE(first.active_self());  // it bursts when its first life ends
}

TEST_F(Cannons, TheSwingingCannonOvershootsEachSideFiresOnArrivalAndSwingsBack) {
    ka::Object& c = build(cannon("CanonManager", 30));
    auto& canon = *c.get<CanonManager>();
    float furthest = 0;
    for (int f = 0; f < 87; ++f) {  // 1.45 s of the first turn
        run(kFrame);
        furthest = std::max(furthest, std::abs(c.transform.euler().y - 30));
    }
    EXPECT_TRUE(bombs().empty());
    EXPECT_GT(furthest, CanonManager::kSwingDegrees + 0.5f);  // out-back passes the side before settling
    run(0.1f);
    ASSERT_EQ(bombs().size(), 1u);
    const float first = bombs()[0]->transform().euler().y;
    EXPECT_NEAR(std::abs(first - 30), 15, 0.01f);
    run(0.1f);
    EXPECT_TRUE(canon.Smoke->is_emitting());
    // The pause lasts 0.75 to 1.25 s, then 1.5 s of turning to the other side.
    run(1.3f);
    EXPECT_FALSE(canon.Smoke->is_emitting());
    EXPECT_EQ(bombs().size(), 1u);
    run(1.5f);
    ASSERT_EQ(bombs().size(), 2u);
    float second = 0;
    for (auto* b : bombs())
        if (std::abs(b->transform().euler().y - first) > 1) second = b->transform().euler().y;
    EXPECT_NEAR(first + second, 60, 0.05f);  // 15 degrees either side of 30
}

// The game's bomb against the game's racers: the contact and the racers' own reaction to the bomb's tag
// throw them aside, away from the bomb, and they stay on the course.
namespace {
class BombOnThePlayer : public knockabout::test::PlayerCourse {};
class BombOnABot : public knockabout::test::BotCourse {};

ka::Object& bomb_towards(Runtime& game, ka::vec3 target, ka::vec3 from) {
    const ka::vec3 d = glm::normalize(ka::vec3(target.x - from.x, 0, target.z - from.z));
    ka::Object* bomb = game.builder().instantiate({"Boom"}, from, ka::look_rotation(d));
    EXPECT_NE(bomb, nullptr);
    return *bomb;
}
}  // namespace

TEST_F(BombOnThePlayer, AHitStunsThePlayerAndThrowsItAwayFromTheBombWithoutThrowingItOffTheSlab) {
    start_race();
    const ka::vec3 here = player->transform().position();
    ka::Object& bomb = bomb_towards(*game, here, here + ka::vec3(-2.5f, 0.9f, 0));
    ka::vec3 fastest{0};
    for (int f = 0; f < 60 && bomb.active_self(); ++f) frames(1);
    ASSERT_FALSE(bomb.active_self());
    for (int f = 0; f < 6; ++f) {
        frames(1);
        if (glm::length(horizontal_velocity()) > glm::length(fastest)) fastest = horizontal_velocity();
    }
    EXPECT_TRUE(player->Pause);
    EXPECT_GT(fastest.x, 3);  // thrown on along the bomb's way, to +x
    frames(180);
    const ka::vec3 after = player->transform().position();
    EXPECT_GT(after.x - here.x, 2);
    EXPECT_LT(glm::distance(after, here), 10);
    EXPECT_NEAR(after.y, here.y, 0.2f);  // on the slab, not launched off it
}

TEST_F(BombOnABot, AHitKnocksTheBotDownAndAwayFromTheBomb) {
    start_race();
    // Head-on: the running bot meets a bomb rolling towards it.
    const ka::vec3 here = bot->transform().position();
    const ka::vec3 running = glm::normalize(horizontal_velocity());
    ka::Object& bomb = bomb_towards(*game, here, here + running * 3.f + ka::vec3(0, 0.9f, 0));
    for (int f = 0; f < 60 && bomb.active_self(); ++f) frames(1);
    ASSERT_FALSE(bomb.active_self());
    frames(2);
    EXPECT_TRUE(bot->Fall);
    EXPECT_TRUE(bot->ai->is_stopped());
    EXPECT_LT(glm::dot(horizontal_velocity(), running), -3);  // thrown back, away from the bomb
}
