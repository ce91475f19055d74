// The character table, the models built from it, and their portraits.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/core/log.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/character_model.hpp"
#include "engine/render/draw_gather.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "fixture.hpp"

namespace ka {
namespace {

// Checks the character data at three stages: the table read from the content folder, the models
// built from an entry, and the portrait textures. An index into the table ties them together, so a
// bad entry must never shift the ones after it. Colours are compared by the sum of their red,
// green and blue differences, from 0 to 3, with alpha left out.
float colour_distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(CharacterTable, HasFortyDistinctCharacters) {
    Content content(KNOCKABOUT_CONTENT_DIR);
    LogCapture log;
    const CharacterTable table = CharacterTable::load(content);
    EXPECT_EQ(log.errors(), 0);
    ASSERT_EQ(table.size(), 40);
    std::set<std::string> names;
    for (int i = 0; i < table.size(); ++i) {
        const CharacterSpec& a = *table.find(i);
        // insert reports false for a name already in the set, so a duplicate fails here.
        EXPECT_TRUE(names.insert(a.name).second) << a.name;
        for (int j = i + 1; j < table.size(); ++j) {
            const CharacterSpec& b = *table.find(j);
            const bool same_outline = std::tie(a.body, a.hat) == std::tie(b.body, b.hat);
            // Two characters with the same body and hat must differ in body colour: 0.2 in each
            // channel sums to 0.6 and passes, 0.1 in each sums to 0.3 and fails. A different face
            // alone is not enough.
            EXPECT_TRUE(!same_outline || colour_distance(a.colors.body, b.colors.body) > 0.5f)
                << "characters " << i << " and " << j << " look alike";
        }
    }
    // Valid indices run from 0 to 39; either side gives null.
    EXPECT_EQ(table.find(40), nullptr);
    EXPECT_EQ(table.find(-1), nullptr);
}

TEST(CharacterTable, BadEntriesKeepTheirPlaceWithPlainLooks) {
    std::vector<std::string> errors;
    const auto table = CharacterTable::from_json(Json::parse(R"({"characters": [
        {"name": "Ok", "body": "round", "face": "big", "hat": "crown",
         "colors": {"body": "#102030", "belly": "#ffffff", "limbs": "#000000", "accent": "#ff0000"}},
        {"name": "Broken", "body": "cube", "face": "big", "hat": "crown", "colors": {"body": "red"}},
        {"name": "After", "body": "tall", "face": "dots", "hat": "none",
         "colors": {"body": "#ffffff", "belly": "#ffffff", "limbs": "#ffffff", "accent": "#ffffff"}}]})"),
                                                  errors);
    ASSERT_EQ(table.size(), 3);
    // "cube" is no known body, so the entry falls back to the bean shape.
    EXPECT_EQ(table.find(1)->body, BodyShape::Bean);
    EXPECT_EQ(table.find(2)->name, "After");  // index 2 still names the third character
    EXPECT_EQ(table.find(0)->colors.body, (Color{0x10 / 255.f, 0x20 / 255.f, 0x30 / 255.f, 1}));
    // Within the colours, "red" is malformed and belly, limbs and accent are missing: four errors,
    // plus one for the body.
    EXPECT_EQ(errors.size(), 5u);  // the body, and four colours that are missing or malformed
}

// The parameter is an index into the character table.
class CharacterModels : public testing::TestWithParam<int> {};

TEST_P(CharacterModels, StandOnTheirFeetAboutOneMetreEightyTall) {
    test::RenderWorld w;
    Object& holder = w.world.create("Racer");
    // The index is set before the object comes to life, so the first parts built are already those
    // of the character under test.
    holder.add<CharacterModel>().set_index(GetParam());
    w.world.bring_to_life(holder);
    ASSERT_NE(holder.get<Animator>(), nullptr);
    for (const char* part : {"Model/Body", "Model/Body/Head", "Model/Body/ArmL", "Model/Body/ArmR", "Model/LegL",
                             "Model/LegR"})
        EXPECT_NE(holder.find(part), nullptr) << part;

    MeshDrawList list;
    DrawGatherer().gather_subtree(holder, {}, list);
    float low = 1e9f, high = -1e9f, widest = 0;
    for (const MeshInstance& m : list.instances) {
        // every part's extent along y, from its scaled axes (a fair bound for these round shapes)
        const float reach = 0.5f * (std::abs(m.model[0].y) + std::abs(m.model[1].y) + std::abs(m.model[2].y));
        // Column 3 of the matrix holds the part's centre. An upright part scaled to 0.4 in y and
        // centred at 1.0 reaches from 0.8 to 1.2.
        low = std::min(low, m.model[3].y - reach);
        high = std::max(high, m.model[3].y + reach);
        // Sideways only the centres of the parts are measured, not their reach.
        widest = std::max(widest, std::abs(m.model[3].x));
    }
    EXPECT_NEAR(low, 0, 0.06f);
    EXPECT_GT(high, 1.7f);
    EXPECT_LT(high, 2.45f);  // tall hats may reach higher than the head
    EXPECT_LT(widest, 0.55f);  // fits a racer's capsule
}

// Includes both ends of the table, 0 and 39.
INSTANTIATE_TEST_SUITE_P(SomeOfEachBody, CharacterModels, testing::Values(0, 1, 2, 3, 4, 5, 26, 39));

TEST(CharacterModel, ChangingTheIndexRebuildsTheParts) {
    test::RenderWorld w;
    Object& holder = w.world.create("Racer");
    auto& model = holder.add<CharacterModel>();
    w.world.bring_to_life(holder);
    const Color first = holder.find("Model/Body/Torso")->get<MeshRenderer>()->material().color();
    // The new parts are looked for only after a frame has run.
    model.set_index(1);
    w.frames(1);
    ASSERT_NE(model.model(), nullptr);
    // A single child means the old figure was replaced, not joined by a second one.
    EXPECT_EQ(holder.child_count(), 1u);
    EXPECT_NE(holder.find("Model/Body/Torso")->get<MeshRenderer>()->material().color(), first);
    // the animator finds the new parts
    holder.get<Animator>()->set_trigger("Run");
    // A third of a second is past the cross-fade, so the leg has left its unrotated rest pose.
    w.frames(20);
    EXPECT_NE(holder.find("Model/LegL")->transform.local_rotation(), quat(1, 0, 0, 0));
}

TEST(Portraits, ComeFromTheResourcesForEveryCharacter) {
    test::RenderWorld w;
    for (int i : {0, 26, 39}) {
        const Texture* t = w.resources.texture("nv/" + std::to_string(i));
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->width, 256);
        EXPECT_EQ(t->height, 256);
        EXPECT_EQ(t->pixels.size(), 256u * 256u * 4u);
    }
    // the picture is the character's: its body colour sits in the middle of the head
    const Texture& bean = *w.resources.texture("nv/0");
    // Four bytes a pixel, rows of 256: row 100, column 128 starts at byte (100 * 256 + 128) * 4 =
    // 102912.
    const std::uint8_t* centre = &bean.pixels[(100 * 256 + 128) * 4];
    const Color body = w.renderer->characters().find(0)->colors.body;
    // Two steps out of 255 are allowed for rounding.
    EXPECT_NEAR(centre[0], body.r * 255, 2);
    EXPECT_NEAR(centre[1], body.g * 255, 2);
    EXPECT_NE(w.resources.texture("nv/1")->pixels, bean.pixels);

    LogCapture log;
    // One index just past the table and one that is not a number: each gives null and logs one
    // error.
    EXPECT_EQ(w.resources.texture("nv/40"), nullptr);
    EXPECT_EQ(w.resources.texture("nv/x"), nullptr);
    EXPECT_EQ(log.errors(), 2);
}

}  // namespace
}  // namespace ka
