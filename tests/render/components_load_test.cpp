// Every render component loads from a scene document, and bad values are reported, not fatal.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/character_model.hpp"
#include "engine/render/directional_light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/render/sky_settings.hpp"
#include "fixture.hpp"

namespace ka {
namespace {

// Builds small scenes from JSON and reads the components back, to pin down how documents become
// objects. Two kinds of mistake are kept apart: an unknown field name puts an error in the load
// report, while an unknown value, such as a mesh or preset name, is only logged and leaves that
// component with nothing to show. The remaining tests cover cloning and the flag pictures that
// documents refer to by name.
TEST(RenderDocuments, EveryComponentReadsItsFields) {
    test::RenderWorld w;
    // load also fails the test on any reported error, so each field name here must be one its
    // component knows.
    w.load(R"({"objects": [
        {"name": "Sun", "rotation": [50, 0, 0], "components": [
            {"type": "DirectionalLight", "color": "#ffeecc", "intensity": 1.2, "shadows": false},
            {"type": "SkySettings", "top_color": [0.1, 0.2, 0.9], "horizon_color": "#ddeeff", "bottom_color": "#99aacc",
             "fog_color": "#ccddee", "fog_start": 30, "fog_end": 90, "ambient": 0.4}]},
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fov": 45, "near": 0.3, "far": 300}]},
        {"name": "Tile", "components": [{"type": "MeshRenderer", "mesh": "hexagon", "size": [2, 0.5, 2],
             "color": "#ff0000", "texture": "flag/fr", "billboard": true, "cast_shadows": false}]},
        {"name": "Trail", "components": [{"type": "ParticleEffect", "preset": "smoke_trail", "variant": 3,
             "play_on_create": true}]},
        {"name": "Hero", "components": [{"type": "CharacterModel", "index": 5}, {"type": "Animator", "speed": 1.5}]}
    ]})");

    const auto& sun = *w.world.find("Sun")->get<DirectionalLight>();
    EXPECT_FLOAT_EQ(sun.intensity, 1.2f);
    EXPECT_FALSE(sun.shadows);
    // The light points along its object's forward axis, so a pitch of 50 degrees gives y = -sin 50
    // = -0.766.
    EXPECT_NEAR(sun.direction().y, -0.766f, 1e-3f);  // pitched 50 degrees down
    const auto& sky = *w.world.find("Sun")->get<SkySettings>();
    EXPECT_FLOAT_EQ(sky.top_color.b, 0.9f);
    EXPECT_FLOAT_EQ(sky.fog_end, 90);

    const auto& cam = *w.world.find("Cam")->get<Camera>();
    EXPECT_FLOAT_EQ(cam.fov, 45);
    EXPECT_FLOAT_EQ(cam.far_plane, 300);
    // Compared by address: the main camera must be this very component, not an equal one.
    EXPECT_EQ(Camera::main(w.world), &cam);

    auto& tile = *w.world.find("Tile")->get<MeshRenderer>();
    // The document's "hexagon" is the prism mesh.
    EXPECT_EQ(tile.kind(), MeshKind::HexPrism);
    EXPECT_EQ(tile.size(), vec3(2, 0.5f, 2));
    EXPECT_EQ(tile.material().color(), (Color{1, 0, 0, 1}));
    ASSERT_NE(tile.material().texture(), nullptr);  // the flag picture came through the resources
    EXPECT_EQ(tile.material().texture()->width, 64);
    EXPECT_TRUE(tile.billboard);
    EXPECT_FALSE(tile.cast_shadows);

    const auto& trail = *w.world.find("Trail")->get<ParticleEffect>();
    EXPECT_EQ(trail.kind(), ParticleKind::SmokeTrail);
    EXPECT_TRUE(trail.is_emitting());  // played on creation

    Object& hero = *w.world.find("Hero");
    EXPECT_EQ(hero.get<CharacterModel>()->index(), 5);
    EXPECT_FLOAT_EQ(hero.get<Animator>()->speed, 1.5f);
    // The animator is listed after the model, which needs one too; if each added its own there
    // would be two.
    EXPECT_EQ(hero.get_all<Animator>().size(), 1u);  // the document's animator is the one the model uses
    EXPECT_NE(hero.find("Model/Body/Head"), nullptr);
}

TEST(RenderDocuments, UnknownNamesAreLoggedAndDrawNothing) {
    test::RenderWorld w;
    // Capturing must begin before the load, since the messages checked below come from it.
    LogCapture log;
    // This load must still succeed: all four bad values sit in known fields, so none may reach the
    // report as an error.
    w.load(R"({"objects": [
        {"name": "Odd", "components": [{"type": "MeshRenderer", "mesh": "teapot"}]},
        {"name": "Fx", "components": [{"type": "ParticleEffect", "preset": "fireworks", "play_on_create": true}]},
        {"name": "Nobody", "components": [{"type": "CharacterModel", "index": 400}]},
        {"name": "Pic", "components": [{"type": "MeshRenderer", "mesh": "quad", "texture": "flag/zz-none"}]}
    ]})");
    // An unknown mesh leaves the kind empty instead of falling back to some other shape.
    EXPECT_EQ(w.world.find("Odd")->get<MeshRenderer>()->kind(), std::nullopt);
    // play_on_create has nothing to start when the preset is unknown.
    EXPECT_FALSE(w.world.find("Fx")->get<ParticleEffect>()->is_playing());
    // The table ends at 39, so no figure is built for 400.
    EXPECT_EQ(w.world.find("Nobody")->get<CharacterModel>()->model(), nullptr);
    EXPECT_EQ(w.world.find("Pic")->get<MeshRenderer>()->material().texture(), nullptr);
    EXPECT_TRUE(log.contains("teapot"));
    EXPECT_TRUE(log.contains("fireworks"));
    EXPECT_TRUE(log.contains("index 400"));
    EXPECT_TRUE(log.contains("flag/zz-none"));
    w.frames(3);  // and the frame goes on
}

TEST(RenderDocuments, UnknownFieldIsALoadError) {
    test::RenderWorld w;
    LogCapture quiet;
    // Calls the builder directly, because the fixture's load would fail the test on the very error
    // wanted here.
    const auto report = w.builder.build_scene(
        Json::parse(R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "colour": "#ff0000"}]}]})"),
        "typo");
    ASSERT_FALSE(report.ok());
    // The message must name the misspelt field, so that whoever wrote the document can find it.
    EXPECT_NE(report.errors.front().find("colour"), std::string::npos);
}

TEST(RenderDocuments, CopiesKeepMaterialsApartAndDoNotRebuildCharacters) {
    test::RenderWorld w;
    w.load(R"({"objects": [
        {"name": "Bot", "components": [{"type": "CharacterModel", "index": 2}], "children": [
            {"name": "Flag", "components": [{"type": "MeshRenderer", "mesh": "quad", "billboard": true}]}]}
    ]})");
    Object& bot = *w.world.find("Bot");
    const Texture* flag = w.resources.texture("flag/br");
    // The texture is set on the live object and stands nowhere in the document, so the copy can
    // only get it from the object itself.
    bot.find("Flag")->get<MeshRenderer>()->material().set_texture(flag);

    Object* copy = w.builder.clone(bot);
    ASSERT_NE(copy, nullptr);
    // The bot already has its built "Model" child when it is cloned. If the copy built another
    // beside the copied one, the count would be 2.
    int models = 0;
    for (const auto& child : copy->children()) models += child->name() == "Model";
    EXPECT_EQ(models, 1);
    auto& copied_flag = copy->find("Flag")->get<MeshRenderer>()->material();
    // Both materials point to the same texture; only the material around it is separate.
    EXPECT_EQ(copied_flag.texture(), flag);
    copied_flag.set_color({0, 0, 1, 1});
    // White is the colour of a material whose document gives none. Blue here would mean that both
    // objects share one material.
    EXPECT_EQ(bot.find("Flag")->get<MeshRenderer>()->material().color(), (Color{1, 1, 1, 1}));
}

TEST(FlagPictures, ExistForCountriesAndTheDefault) {
    // Resources alone is enough for flags: there is no world or renderer in this test.
    Resources resources(KNOCKABOUT_CONTENT_DIR);
    for (const char* name : {"default", "fr", "br", "us", "vn", "jp", "gb", "za"}) {
        const Texture* t = resources.texture(std::string("flag/") + name);
        // Stops at the first missing picture, since the lines below read through the pointer.
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->width, 64) << name;
        EXPECT_EQ(t->height, 48) << name;
    }
}

}  // namespace
}  // namespace ka
