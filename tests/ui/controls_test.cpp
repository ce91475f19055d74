// Buttons, sliders and text inputs built from a scene document, wired to a script's operations.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/scene/builder.hpp"
#include "engine/ui/register.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/ui_test_driver.hpp"
#include "fixture.hpp"

namespace ka::test {
namespace {

// The menu's settings corner: a map button, the sound slider and the player's name.
constexpr const char* kMenu = R"({
  "objects": [{
    "name": "Canvas",
    "components": [{"type": "Canvas"}, {"type": "Receiver"}],
    "children": [
      {"name": "Map4", "components": [
        {"type": "UiRect", "anchored_position": [-400, 0], "size": [300, 150]},
        {"type": "Image", "color": "#3080ff"},
        {"type": "Button", "on_click": {"target": "Canvas", "call": "Hit", "arg": 4}}]},
      {"name": "Sound", "components": [
        {"type": "UiRect", "anchored_position": [0, 300], "size": [600, 60]},
        {"type": "Image"},
        {"type": "Slider", "value": 0.5, "fill": "Canvas/Sound/Fill", "handle": "Canvas/Sound/Handle",
         "on_value_changed": {"target": "Canvas", "call": "Hit"}}],
       "children": [
        {"name": "Fill", "components": [
          {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
          {"type": "Image", "raycast_target": false}]},
        {"name": "Handle", "components": [
          {"type": "UiRect", "size": [40, 80]}, {"type": "Image", "texture": "ui/circle"}]}]},
      {"name": "Name", "components": [
        {"type": "UiRect", "anchored_position": [400, 0], "size": [500, 100]},
        {"type": "Image"},
        {"type": "TextInput", "character_limit": 8, "text_display": "Canvas/Name/Shown",
         "placeholder": "Canvas/Name/Hint", "on_end_edit": {"target": "Canvas", "call": "Hit"}}],
       "children": [
        {"name": "Shown", "components": [
          {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]}, {"type": "Text"}]},
        {"name": "Hint", "components": [
          {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
          {"type": "Text", "text": "Your name"}]}]}
    ]
  }]
})";

// Builds kMenu into a UiWorld and keeps the load report. Tests assert report.ok() first, because
// they then dereference receiver and the results of find() without checking them.
struct Menu : UiWorld {
    Menu() : content(KNOCKABOUT_CONTENT_DIR) {
        // The document names its components by type, so the UI types and the test's Receiver have
        // to be in the registry before build_scene looks them up.
        register_ui_components(registry);
        registry.add<Receiver>("Receiver");
        SceneBuilder builder(world, registry, content);
        report = builder.build_scene(Json::parse(kMenu), "menu-test");
        // A failed build may leave no Canvas. Keeping receiver null then lets the test stop at its
        // report assertion instead of crashing in this constructor.
        receiver = world.find("Canvas") ? world.find("Canvas")->get<Receiver>() : nullptr;
    }
    ComponentRegistry registry;
    Content content;
    LoadReport report;
    Receiver* receiver = nullptr;
};

// The argument travels from "arg": 4 in the document through the button's on_click to the
// receiver's Hit, where it arrives as the integer 4.
TEST(UiControls, AButtonFromADocumentPassesItsArgumentToTheOperation) {
    Menu m;
    ASSERT_TRUE(m.report.ok()) << m.report.errors.front();
    EXPECT_TRUE(ui_test::tap(m.world, "Canvas/Map4"));
    EXPECT_EQ(m.receiver->calls, 1);
    EXPECT_EQ(m.receiver->last.as_int(), 4);
}

TEST(UiControls, DraggingTheSliderSendsEachNewValueAndMovesItsFillAndHandle) {
    Menu m;
    ASSERT_TRUE(m.report.ok()) << m.report.errors.front();
    auto* slider = m.world.find("Canvas/Sound")->get<Slider>();
    auto* fill = m.world.find("Canvas/Sound/Fill")->get<Image>();
    auto* handle = m.world.find("Canvas/Sound/Handle")->get<UiRect>();
    // No value has been set yet, so this 0.5 can only come from the document's "value" applied to
    // the linked Fill image.
    EXPECT_FLOAT_EQ(fill->fill_amount(), 0.5f);  // shown as loaded

    EXPECT_TRUE(ui_test::drag_slider(m.world, "Canvas/Sound", 0.8f));
    // The drag helper ends in a single notification, carrying the new value.
    EXPECT_EQ(m.receiver->calls, 1);
    EXPECT_NEAR(m.receiver->last.as_float(), 0.8f, 1e-4f);
    EXPECT_NEAR(fill->fill_amount(), 0.8f, 1e-4f);
    // The handle is placed by its anchor, as a fraction of the slider's width, so the anchor
    // equals the value itself.
    EXPECT_NEAR(handle->anchor_min.x, 0.8f, 1e-4f);

    // dragging past the end holds at 1
    const vec2 start = *m.ui->screen_point(slider->object(), {0.8f, 0.5f});
    // The touch starts where the handle already stands, at 0.8. The slider is 600 wide, so a move
    // of 2000 goes far beyond the 120 that remain, and the value has to be clamped.
    m.ui->touch(TouchPhase::Began, start);
    m.ui->touch(TouchPhase::Moved, start + vec2(2000, 0));
    m.ui->touch(TouchPhase::Ended, start + vec2(2000, 0));
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_FLOAT_EQ(m.receiver->last.as_float(), 1);

    // The count is taken afresh here, so the checks below do not depend on how many calls the drag
    // made.
    const int calls = m.receiver->calls;
    // The silent setter still redraws the fill; it leaves out only the call to the receiver.
    slider->set_value_without_notify(0.2f);
    EXPECT_EQ(m.receiver->calls, calls);
    EXPECT_FLOAT_EQ(fill->fill_amount(), 0.2f);
    slider->set_value(0.2f);  // no change, no call
    EXPECT_EQ(m.receiver->calls, calls);
    slider->set_value(0.3f);
    EXPECT_EQ(m.receiver->calls, calls + 1);
}

TEST(UiControls, TheNameInputSendsItsTextWhenTheEditEnds) {
    Menu m;
    ASSERT_TRUE(m.report.ok()) << m.report.errors.front();
    int opened = 0, closed = 0;
    // The first hook runs when an edit opens and the second when it closes; one typed name must
    // trigger each exactly once.
    m.ui->set_text_input_hooks({[&] { ++opened; }, [&] { ++closed; }});
    auto* input = m.world.find("Canvas/Name")->get<TextInput>();
    Object* hint = m.world.find("Canvas/Name/Hint");
    EXPECT_TRUE(hint->active_self());

    // Six characters, within the limit of 8, although the accented letters make the UTF-8 text
    // longer than 8 bytes.
    EXPECT_TRUE(ui_test::type_text(m.world, "Canvas/Name", "Hà Nội"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    // The operation runs once for the whole edit, not once for each character typed.
    EXPECT_EQ(m.receiver->calls, 1);
    EXPECT_EQ(m.receiver->last.as_string(), "Hà Nội");
    EXPECT_EQ(m.world.find("Canvas/Name/Shown")->get<Text>()->text, "Hà Nội");
    // The hint is visible only while the input is empty, so the typed name has switched it off.
    EXPECT_FALSE(hint->active_self());

    // the limit counts characters, not bytes; the extra ones are dropped
    input->set_text("");
    // Ten characters go in and the first eight stay. The ễ alone takes three bytes in UTF-8, so a
    // limit in bytes would already stop after "Nguyễn".
    input->type_text("Nguyễn Văn");
    EXPECT_EQ(input->text(), "Nguyễn V");
    // Two erasures take the V and then the space, one whole character each.
    input->erase_last();
    input->erase_last();
    EXPECT_EQ(input->text(), "Nguyễn");
}

TEST(UiControls, TappingElsewhereEndsTheEdit) {
    Menu m;
    ASSERT_TRUE(m.report.ok()) << m.report.errors.front();
    auto* input = m.world.find("Canvas/Name")->get<TextInput>();
    // The point is given as fractions of the element's rectangle, so {0.5, 0.5} is its centre.
    const vec2 at = *m.ui->screen_point(input->object(), {0.5f, 0.5f});
    m.ui->touch(TouchPhase::Began, at);
    m.ui->touch(TouchPhase::Ended, at);
    // Typed text goes to the focused input, so without focus the rest of the test would prove
    // nothing.
    ASSERT_TRUE(input->focused());
    m.ui->text_typed("Lan");
    EXPECT_EQ(m.world.find("Canvas/Name/Shown")->get<Text>()->text, "Lan|");  // the caret while editing
    // The touch lands near the screen's corner, on no control, so it returns false; it must end
    // the edit all the same.
    EXPECT_FALSE(m.ui->touch(TouchPhase::Began, {5, 5}));
    EXPECT_FALSE(input->focused());
    // The receiver gets the plain text: the caret belongs to the display and never enters the
    // value.
    EXPECT_EQ(m.receiver->last.as_string(), "Lan");
    // keys with no input focused go nowhere
    m.ui->text_typed("x");
    EXPECT_EQ(input->text(), "Lan");
}

TEST(UiControls, AMissingTargetOperationIsLoggedNotFatal) {
    UiWorld u;
    Object& c = u.canvas();
    Object& b = u.panel(c, "Button", {0, 0}, {200, 200});
    // The target exists but has no operation called "Nowhere", so the failure comes at the call
    // and not at finding the object.
    b.add<Button>().on_click = {&c, "Nowhere", {}};
    u.world.bring_to_life(c);
    // Capturing starts after the set-up, so the messages checked below come from the two taps.
    LogCapture log;
    // The tap reports false when the operation cannot be run, and likewise below when the path
    // finds no object; the log names what was missing in both cases.
    EXPECT_FALSE(ui_test::tap(u.world, "Canvas/Button"));
    EXPECT_TRUE(log.contains("Nowhere"));
    EXPECT_FALSE(ui_test::tap(u.world, "Canvas/Missing"));
    EXPECT_TRUE(log.contains("Canvas/Missing"));
}

}  // namespace
}  // namespace ka::test
