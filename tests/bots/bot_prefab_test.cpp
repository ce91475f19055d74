// The bot prefabs: each AI_n is the shared bot with its own character model, wired as one whole.
#include <gtest/gtest.h>

#include "app/runtime.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/render/character_model.hpp"
#include "engine/ui/label3d.hpp"
#include "game/bots/AI.hpp"

using namespace knockabout;

// Variants are built inside an opened map and the checks run straight after instantiation with no
// step in between, so references between the parts must already be resolved when the builder
// returns.
TEST(BotPrefab, EachCharacterVariantBuildsTheWholeBotWithItsOwnModel) {
    RuntimeConfig config;
    config.content_dir = KNOCKABOUT_CONTENT_DIR;
    Runtime game(std::move(config));
    ASSERT_TRUE(game.open("3"));
    for (int n : {0, 17, 39}) {
        const std::string name = "AI_" + std::to_string(n);
        // Spacing by 3 * n puts the bots at z 0, 51 and 117, clear of each other.
        ka::Object* bot = game.builder().instantiate(ka::PrefabRef{name}, ka::vec3(0, 0, 3 * n), ka::quat(1, 0, 0, 0));
        ASSERT_NE(bot, nullptr) << name;
        EXPECT_EQ(bot->name(), name);
        EXPECT_EQ(bot->tag(), "Human");
        const AI* ai = bot->get<AI>();
        ASSERT_NE(ai, nullptr) << name;
        EXPECT_EQ(ai->Rig, bot->get<ka::Body>());
        EXPECT_NE(bot->get<ka::CapsuleCollider>(), nullptr);
        EXPECT_NE(bot->get<ka::NavAgent>(), nullptr);
        ASSERT_NE(ai->Character, nullptr) << name;
        EXPECT_EQ(ai->Character->parent(), bot);
        ASSERT_NE(ai->Character->get<ka::CharacterModel>(), nullptr);
        // The model's index must equal the number in the prefab's name, so AI_17 carries model 17;
        // a prefab copied without changing its model would fail here.
        EXPECT_EQ(ai->Character->get<ka::CharacterModel>()->index(), n);
        ASSERT_NE(ai->Name, nullptr);
        // Name is a component and Heath an object: both references must lead to the same child of
        // the bot.
        EXPECT_EQ(ai->Heath, &ai->Name->object());
        EXPECT_EQ(ai->Heath->parent(), bot);
        EXPECT_EQ(ai->Heath->child_count(), 1u);  // the flag quad under the name
    }
    game.quit();
}
