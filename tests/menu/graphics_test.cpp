// The graphics settings: the panel driven by taps (saved, applied at once, read back after a restart),
// the first launch's choice from a measured frame time, and foreign stored values.
#include <gmock/gmock.h>

#include "engine/core/log.hpp"
#include "engine/store/memory_store.hpp"
#include "engine/render/renderer.hpp"
#include "game/menu/graphics_quality.hpp"
#include "menu/menu_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {

const std::string kPanel = "Canvas/Graphics";
// Builds the path of one choice: option(2, "Scale75") is "Canvas/Graphics/Card/Row2/Scale75".
// Tapping uses it as it is, and marked() adds "/Mark".
std::string option(int row, const std::string& name) { return kPanel + "/Card/Row" + std::to_string(row) + "/" + name; }

class GraphicsPanel : public MenuFixture {
protected:
    // Needs the menu to be open already. A failed ASSERT leaves only this helper, not the test
    // that called it, so later checks in that test still run and may fail as a consequence.
    void open_panel() {
        ASSERT_TRUE(tap(tab("Setting")));
        seconds(0.6f);
        ASSERT_TRUE(tap("Canvas/Panel_Setting/Card/BtnGraphics"));
        frames(1);
        ASSERT_TRUE(shown(kPanel));
    }
    // The options whose marker is lit, of all seven.
    std::vector<std::string> marked() {
        std::vector<std::string> out;
        // The names come out in row order, so a healthy panel gives exactly three, one for each
        // row. Two lit markers in a row would show up as a fourth.
        for (const auto& [row, name] : std::vector<std::pair<int, std::string>>{
                 {0, "Fps30"}, {0, "Fps60"}, {1, "ShadowsOff"}, {1, "ShadowsOn"}, {2, "Scale50"}, {2, "Scale75"}, {2, "Scale100"}})
            if (shown(option(row, name) + "/Mark")) out.push_back(name);
        return out;
    }
    // Asks the live renderer and not the profile, which tells a setting that was applied from one
    // that was merely saved.
    ka::RenderQuality rendered() { return game->world().system<ka::Renderer>()->quality(); }
    int paced() { return game->world().time().paced_frame_rate(); }
};

TEST_F(GraphicsPanel, EachChoiceIsSavedAppliedAtOnceAndKeptAcrossARestart) {
    profile.set(keys::ADAY, "12/23/2026");
    to_menu();
    open_panel();
    EXPECT_THAT(marked(), testing::ElementsAre("Fps60", "ShadowsOn", "Scale100"));
    EXPECT_EQ(rendered(), (ka::RenderQuality{100, true}));
    EXPECT_FALSE(store.has(keys::RenderScale.name));  // showing the defaults writes nothing

    ASSERT_TRUE(tap(option(0, "Fps30")));
    EXPECT_EQ(profile.get(keys::FrameRateCap), 30);
    EXPECT_EQ(paced(), 30);  // below the 60 the menu asks for
    ASSERT_TRUE(tap(option(1, "ShadowsOff")));
    EXPECT_EQ(profile.get(keys::Shadows), 0);
    EXPECT_EQ(rendered(), (ka::RenderQuality{100, false}));
    ASSERT_TRUE(tap(option(2, "Scale75")));
    EXPECT_EQ(profile.get(keys::RenderScale), 75);
    EXPECT_EQ(rendered(), (ka::RenderQuality{75, false}));
    EXPECT_THAT(marked(), testing::ElementsAre("Fps30", "ShadowsOff", "Scale75"));
    ASSERT_TRUE(tap(kPanel + "/Card/Close"));
    frames(1);
    EXPECT_FALSE(shown(kPanel));

    // The saved values are all that carries the choice over, so this checks the reading side at
    // launch, before the panel is opened.
    to_menu(kNoon.plus_seconds(60));  // a restart
    EXPECT_EQ(rendered(), (ka::RenderQuality{75, false}));
    EXPECT_EQ(paced(), 30);
    open_panel();
    EXPECT_THAT(marked(), testing::ElementsAre("Fps30", "ShadowsOff", "Scale75"));
    // The second round of taps goes back up from 30 to 60 frames and from no shadows to shadows,
    // so a setting that could only be lowered would fail.
    ASSERT_TRUE(tap(option(0, "Fps60")));
    ASSERT_TRUE(tap(option(1, "ShadowsOn")));
    ASSERT_TRUE(tap(option(2, "Scale50")));
    EXPECT_THAT(marked(), testing::ElementsAre("Fps60", "ShadowsOn", "Scale50"));
    EXPECT_EQ(rendered(), (ka::RenderQuality{50, true}));
    EXPECT_EQ(paced(), 60);

    // The settings hold in a race as well: the renderer and the clock outlive the menu.
    ASSERT_TRUE(tap(kPanel + "/Card/Close"));
    ASSERT_TRUE(tap(tab("Home")));
    seconds(0.6f);
    ASSERT_TRUE(tap("Canvas/Panel_Home/BattleButton"));
    seconds(2.2f);
    ASSERT_THAT(scene(), testing::StartsWith("Map"));
    EXPECT_EQ(rendered(), (ka::RenderQuality{50, true}));
}

TEST(GraphicsFirstLaunch, TheMeasuredFrameTimeChoosesThePresetAndTheChoiceIsKept) {
    struct Case {
        double ms;
        GraphicsQuality chosen;
    };
    using namespace graphics_presets;
    // The times sit close around the limits: high ends between 16.5 and 17.5 ms, medium between
    // 18.5 and 19. For comparison, one frame at 60 a second lasts about 16.7 ms.
    for (const Case c : {Case{6, kHigh}, Case{16.5, kHigh}, Case{17.5, kMedium}, Case{18.5, kMedium}, Case{19, kLow},
                         Case{80, kLow}}) {
        SCOPED_TRACE(c.ms);
        // A new store for each case makes every one a first launch; a saved choice would stop the
        // measuring.
        ka::MemoryStore store;
        Profile p(store);
        ka::LogCapture log;
        EXPECT_EQ(settle_graphics_quality(p, [&] { return std::optional<double>(c.ms); }), c.chosen);
        EXPECT_EQ(read_graphics_quality(p), c.chosen);
        EXPECT_TRUE(log.contains("graphics: a full-quality frame takes"));

        // Later launches use what is saved and measure nothing.
        int measured = 0;
        // The second measurement would report a very fast 1 ms frame. In the medium and low cases,
        // using it would risk changing the preset as well as raising the counter.
        EXPECT_EQ(settle_graphics_quality(p, [&] {
                      ++measured;
                      return std::optional<double>(1);
                  }),
                  c.chosen);
        EXPECT_EQ(measured, 0);
    }
}

TEST(GraphicsFirstLaunch, APlayersOwnChoiceIsNeverMeasuredOver) {
    ka::MemoryStore store;
    Profile p(store);
    p.set(keys::Shadows, 0);  // the player turned shadows off; nothing else was ever saved
    int measured = 0;
    // 80 ms selects the low preset in the test above, so a measurement taken here would be visible
    // in the result too. One saved key is enough to prevent it, and the other two settings read as
    // their defaults, 60 and 100.
    const GraphicsQuality q = settle_graphics_quality(p, [&] {
        ++measured;
        return std::optional<double>(80);
    });
    EXPECT_EQ(measured, 0);
    EXPECT_EQ(q, (GraphicsQuality{60, false, 100}));
}

TEST_F(GraphicsPanel, AHeadlessFirstLaunchKeepsTheDefaultsAndSavesNothing) {
    to_menu();
    // Nothing may be stored after such a launch, otherwise a later one that can measure would take
    // the defaults for a choice already made.
    EXPECT_FALSE(graphics_quality_saved(profile));
    EXPECT_EQ(rendered(), (ka::RenderQuality{100, true}));
    EXPECT_EQ(game->world().time().frame_rate_cap, 60);
}

TEST_F(GraphicsPanel, AForeignStoredValueReadsAsTheDefaultWithALogLineAndStaysStored) {
    struct Case {
        // Writes straight to the store under the key's text name, since going through the typed
        // profile keys could not produce a value of the wrong kind.
        std::function<void(ka::KeyValueStore&)> store;
        std::string key;
    };
    // 45, 7 and 80 are whole numbers that no option offers. The last case is the reverse: 75 is an
    // offered scale, but stored as a string it is refused all the same.
    const std::vector<Case> cases{
        {[](ka::KeyValueStore& s) { s.set_int("FrameRateCap", 45); }, "FrameRateCap holds 45"},
        {[](ka::KeyValueStore& s) { s.set_int("Shadows", 7); }, "Shadows holds 7"},
        {[](ka::KeyValueStore& s) { s.set_int("RenderScale", 80); }, "RenderScale holds 80"},
        {[](ka::KeyValueStore& s) { s.set_string("RenderScale", "75"); }, "RenderScale holds a value of another kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        save_graphics_quality(profile, graphics_presets::kHigh);  // the case before is put right
        profile.set(keys::ADAY, "12/23/2026");
        // The foreign value goes in after the valid save, so just one setting is wrong, and before
        // to_menu(), because the launch is what reads it and logs the refusal.
        c.store(store);
        ka::LogCapture log;
        to_menu();
        EXPECT_TRUE(log.contains(c.key)) << "the launch says what it refused";
        EXPECT_EQ(rendered(), (ka::RenderQuality{100, true}));
        EXPECT_EQ(paced(), 60);
        open_panel();
        EXPECT_THAT(marked(), testing::ElementsAre("Fps60", "ShadowsOn", "Scale100"));
        // The expected log text begins with the key's name, so cutting at the first space turns
        // "Shadows holds 7" into "Shadows". Each new case has to keep that form.
        EXPECT_TRUE(store.has(c.key.substr(0, c.key.find(' '))));  // nothing saved is lost by reading it
    }
}

}  // namespace
