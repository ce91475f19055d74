// Scripts that tap and type on a screen built from a document go through the same touch path as a
// finger: the pressed look for a frame, the click on release; taps that cannot reach their object fail
// the script with a line naming the path and the reason. The dump lists what the screen shows.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/scene/builder.hpp"
#include "engine/ui/register.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/ui_dump.hpp"
#include "fixture.hpp"

namespace ka::test {
namespace {

// A play button, a name input, a button under a panel, a button switched off and a hidden popup.
constexpr const char* kScreen = R"({
  "objects": [{
    "name": "Canvas",
    "components": [{"type": "Canvas"}, {"type": "Receiver"}],
    "children": [
      {"name": "Title", "components": [{"type": "UiRect", "anchored_position": [0, 420], "size": [800, 100]},
                                       {"type": "Text", "text": "Knockabout"}]},
      {"name": "Play", "components": [
        {"type": "UiRect", "anchored_position": [-500, 0], "size": [300, 150]}, {"type": "Image"},
        {"type": "Button", "on_click": {"target": "Canvas", "call": "Hit", "arg": 7}}],
       "children": [{"name": "Label", "components": [
         {"type": "UiRect", "size": [300, 150]}, {"type": "Text", "text": "PLAY"}]}]},
      {"name": "Name", "components": [
        {"type": "UiRect", "anchored_position": [0, 0], "size": [500, 100]}, {"type": "Image"},
        {"type": "TextInput", "text": "Old", "text_display": "Canvas/Name/Shown",
         "on_end_edit": {"target": "Canvas", "call": "Hit"}}],
       "children": [{"name": "Shown", "components": [
         {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]}, {"type": "Text"}]}]},
      {"name": "Shop", "components": [
        {"type": "UiRect", "anchored_position": [500, 0], "size": [300, 150]}, {"type": "Image"},
        {"type": "Button", "on_click": {"target": "Canvas", "call": "Hit", "arg": 3}}]},
      {"name": "Locked", "components": [
        {"type": "UiRect", "anchored_position": [0, -300], "size": [300, 150]}, {"type": "Image"},
        {"type": "Button", "interactable": false, "on_click": {"target": "Canvas", "call": "Hit"}}]},
      {"name": "Hidden", "active": false, "components": [
        {"type": "UiRect", "size": [300, 150]}, {"type": "Image"},
        {"type": "Button", "on_click": {"target": "Canvas", "call": "Hit"}}]},
      {"name": "Cover", "components": [
        {"type": "UiRect", "anchored_position": [500, 0], "size": [400, 400]}, {"type": "Image"}]}
    ]
  }]
})";

// Fixture that gives a test its own world, built from kScreen with the input system and the UI
// installed. It has the same name as the engine's Screen and hides it in this namespace, so the
// engine type has to be written ka::Screen here.
struct Screen : testing::Test {
    Screen() : content(KNOCKABOUT_CONTENT_DIR) {
        screen.width = 1920;
        screen.height = 1080;
        world.set_service<ka::Screen>(&screen);
        install_input(world);
        install_ui(world);
        register_ui_components(registry);
        // Receiver belongs to the test fixture and the document names it as a component type, so
        // it is registered by hand before build_scene looks the type up.
        registry.add<Receiver>("Receiver");
        SceneBuilder builder(world, registry, content);
        // The result is kept rather than asserted, since gtest's ASSERT macros cannot be used in a
        // constructor; the tests check report.ok() first.
        report = builder.build_scene(Json::parse(kScreen), "screen-test");
        receiver = world.find("Canvas")->get<Receiver>();
    }
    InputSystem& input() { return world.require<InputSystem>(); }
    void play(const std::string& script) { input().play_script(InputScript::parse(script, "taps.txt")); }
    void frames(int n) {
        // Steps of 1/60 s, so a script time of 0.5 is reached after about 30 frames.
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }

    // The world is handed a pointer to this member. Being declared before the world, it is
    // destroyed after it.
    ka::Screen screen;
    World world;
    ComponentRegistry registry;
    Content content;
    LoadReport report;
    // Borrowed from the Canvas object, which the world owns.
    Receiver* receiver = nullptr;
};

TEST_F(Screen, TapsPressForAFrameAndClickOnReleaseAndTypingReplacesTheText) {
    ASSERT_TRUE(report.ok()) << report.errors.front();
    LogCapture log;
    // The tap names the label, which has no Button of its own; the press is expected on its
    // parent, Play. The typed text holds a non-ASCII letter, spaces and a hash, and all of them
    // must arrive unchanged.
    play("0 tap Canvas/Play/Label\n0.5 type Canvas/Name Zoë # 1\n");
    frames(1);
    EXPECT_TRUE(world.find("Canvas/Play")->get<Button>()->pressed());  // the finger is down: pressed look
    EXPECT_EQ(receiver->calls, 0);
    frames(1);
    EXPECT_FALSE(world.find("Canvas/Play")->get<Button>()->pressed());
    ASSERT_EQ(receiver->calls, 1);
    // 7 is the arg given to Play's on_click in the document.
    EXPECT_EQ(receiver->last.as_int(), 7);

    // 42 frames have now run, 0.7 s, which is past the line at 0.5. The second call comes from
    // on_end_edit, which has no arg in the document and delivers the text typed.
    frames(40);
    ASSERT_EQ(receiver->calls, 2);
    EXPECT_EQ(receiver->last.as_string(), "Zoë # 1");
    EXPECT_EQ(world.find("Canvas/Name")->get<TextInput>()->text(), "Zoë # 1");
    EXPECT_FALSE(world.find("Canvas/Name")->get<TextInput>()->focused());
    EXPECT_EQ(input().script_failures(), 0);
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(Screen, AnAwaitHoldsTheLaterLinesUntilItsObjectCanBeTapped) {
    ASSERT_TRUE(report.ok()) << report.errors.front();
    // The 0.5 of the second line counts from the moment the await is met, not from the start of
    // the script.
    play("0 await Canvas/Hidden\n0.5 tap Canvas/Hidden\n");
    frames(120);  // two seconds: the popup is still hidden, so nothing was tapped
    EXPECT_EQ(receiver->calls, 0);
    EXPECT_EQ(input().script_awaiting(), std::optional<std::string>("Canvas/Hidden"));
    world.find("Canvas/Hidden")->set_active(true);
    frames(20);  // a third of a second after it came up: the tap is still half a second away
    EXPECT_EQ(receiver->calls, 0);
    // 40 frames since the popup appeared, about 0.67 s: the half second has passed, with frames to
    // spare for press and release.
    frames(20);
    EXPECT_EQ(receiver->calls, 1);
    EXPECT_FALSE(input().script_awaiting());
    EXPECT_EQ(input().script_failures(), 0);
}

TEST_F(Screen, ATapThatCannotReachItsObjectFailsWithThePathAndTheReason) {
    ASSERT_TRUE(report.ok()) << report.errors.front();
    struct Case {
        const char* line;
        const char* error;
    };
    // Shop and Cover share a centre. Cover's 400 x 400 encloses Shop's 300 x 150 and it comes
    // later among the children, so an image without a button is enough to stop the tap.
    for (const Case c : {
             Case{"tap Canvas/Plya", "tap Canvas/Plya: there is no such object"},
             Case{"tap Canvas/Shop", "tap Canvas/Shop: it is covered by Canvas/Cover"},
             Case{"tap Canvas/Locked", "tap Canvas/Locked: it is not interactable"},
             Case{"tap Canvas/Hidden", "tap Canvas/Hidden: it is inactive"},
             Case{"tap Canvas/Title", "tap Canvas/Title: it is not a button, slider or text input"},
             Case{"type Canvas/Play Bob", "type Canvas/Play: it is not a text input"},
         }) {
        // The count runs on from case to case in the same world, so each case compares with its
        // own starting value.
        const int failures = input().script_failures();
        LogCapture log;
        play(std::string("0 ") + c.line + "\n");
        frames(3);
        // Three frames ran but the failure is counted and logged once, so a failed line is not
        // retried.
        EXPECT_EQ(input().script_failures(), failures + 1) << c.line;
        EXPECT_EQ(log.errors(), 1) << c.line;
        EXPECT_TRUE(log.contains(c.error)) << c.line;
    }
    // The buttons in the document all call Hit on this receiver, so zero means that none of the
    // failed lines clicked anything.
    EXPECT_EQ(receiver->calls, 0);
}

TEST_F(Screen, TheDumpListsActiveTextsAndButtonsInHierarchyOrder) {
    ASSERT_TRUE(report.ok()) << report.errors.front();
    frames(1);
    // Hidden is missing because it is inactive, and Cover because it has neither text nor button.
    // Shown has no text in the document; its "Old" comes from the input on Name. Locked is listed
    // as off because it is not interactable.
    const std::vector<std::string> want = {
        "text Canvas/Title Knockabout",
        "button Canvas/Play on Hit",
        "text Canvas/Play/Label PLAY",
        "text Canvas/Name/Shown Old",
        "button Canvas/Shop on Hit",
        "button Canvas/Locked off Hit",
    };
    // Comparing whole vectors also catches extra lines and a changed order.
    EXPECT_EQ(ui_dump_lines(world), want);
}

}  // namespace
}  // namespace ka::test
