// The accessibility popup of the settings tab, tapped through as a finger would: every choice is saved,
// marked and applied at once, read back after a restart, and a foreign stored value reads as the default.
#include <gmock/gmock.h>

#include "engine/core/log.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/accessibility/accessibility.hpp"
#include "menu/menu_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;

namespace {
const std::string kPopup = "Canvas/Accessibility";

class AccessibilityPanel : public MenuFixture {
protected:
    void SetUp() override { profile.set(keys::ADAY, "12/23/2026"); }  // no daily reward in the way
    void open_popup() {
        ASSERT_TRUE(tap(tab("Setting")));
        seconds(0.6f);
        ASSERT_TRUE(tap("Canvas/Panel_Setting/Card/AccessibilityButton"));
        frames(1);
        ASSERT_TRUE(shown(kPopup));
    }
    static std::string option(const std::string& row, int i) {
        return kPopup + "/Card/" + row + "/Option" + std::to_string(i);
    }
    // The options of a row that show their chosen look.
    std::vector<int> marked(const std::string& row, int options) {
        std::vector<int> out;
        for (int i = 0; i < options; ++i)
            if (shown(option(row, i) + "/Chosen")) out.push_back(i);
        return out;
    }
    ka::UiSystem& ui() { return *game->world().system<ka::UiSystem>(); }
    float title_size() { return ui().shown_text_style(*find(kPopup + "/Card/Ribbon/Title"))->size; }
};

struct Row {
    const char* name;
    const IntKey* key;
    int options;
    int choice;  // what the test picks, never the default
};
const Row kRows[] = {
    {"JoystickSize", &keys::JoystickSize, 3, 2},
    {"JoystickSide", &keys::JoystickSide, 2, 1},
    {"ReducedMotion", &keys::ReducedMotion, 2, 1},
    {"ColourSafeCues", &keys::ColourSafeCues, 2, 1},
    {"LargerText", &keys::LargerText, 2, 1},
};
}  // namespace

TEST_F(AccessibilityPanel, EveryChoiceIsSavedMarkedAndReadBackAfterARestart) {
    to_menu();
    open_popup();
    for (const Row& r : kRows) {
        EXPECT_EQ(marked(r.name, r.options), std::vector<int>{r.key->fallback}) << r.name;
        EXPECT_FALSE(store.has(r.key->name)) << r.name;  // showing the choices writes nothing
    }
    game->audio().clear_journal();
    for (const Row& r : kRows) {
        ASSERT_TRUE(tap(option(r.name, r.choice))) << r.name;
        frames(1);
        EXPECT_EQ(profile.get(*r.key), r.choice) << r.name;
        EXPECT_EQ(marked(r.name, r.options), std::vector<int>{r.choice}) << r.name;
    }
    EXPECT_EQ(clicks(), 5);
    const Accessibility wanted{JoystickSize::Large, JoystickSide::Right, true, true, true};
    EXPECT_EQ(accessibility(game->world()), wanted);

    to_menu(kNoon.plus_seconds(60));  // a restart
    EXPECT_EQ(accessibility(game->world()), wanted);
    open_popup();
    for (const Row& r : kRows) EXPECT_EQ(marked(r.name, r.options), std::vector<int>{r.choice}) << r.name;
    ASSERT_TRUE(tap(kPopup + "/Card/Close"));
    frames(1);
    EXPECT_FALSE(shown(kPopup));
}

TEST_F(AccessibilityPanel, LargerTextRelaysOutTheShownScreenAtOnceAndOffTakesItBack) {
    to_menu();
    open_popup();
    const float normal = title_size();
    ASSERT_TRUE(tap(option("LargerText", 1)));
    frames(1);
    EXPECT_FLOAT_EQ(ui().text_scale(), 1.25f);
    EXPECT_GT(title_size(), normal * 1.1f);
    // the whole menu, not the popup alone
    const float tab_caption = ui().shown_text_style(*find(tab("Home") + "/Face/Caption"))->size;
    EXPECT_GT(tab_caption, 24);
    ASSERT_TRUE(tap(option("LargerText", 0)));
    frames(1);
    EXPECT_FLOAT_EQ(title_size(), normal);
}

TEST_F(AccessibilityPanel, ForeignStoredValuesReadAsTheDefaultsWithALogLineAndStayStored) {
    profile.set(keys::JoystickSize, 7);
    profile.set(keys::JoystickSide, -1);
    store.set_string(keys::LargerText.name, "yes");
    store.set_float(keys::ReducedMotion.name, 1.f);
    ka::LogCapture log;
    to_menu();
    EXPECT_EQ(accessibility(game->world()), Accessibility{});
    EXPECT_TRUE(log.contains("JoystickSize holds 7"));
    EXPECT_TRUE(log.contains("JoystickSide holds -1"));
    EXPECT_TRUE(log.contains("LargerText is not stored as a whole number"));
    EXPECT_TRUE(log.contains("ReducedMotion is not stored as a whole number"));
    EXPECT_EQ(profile.get(keys::JoystickSize), 7);  // nothing is lost until the player chooses again
    open_popup();
    EXPECT_EQ(marked("JoystickSize", 3), std::vector<int>{1});
    ASSERT_TRUE(tap(option("JoystickSize", 0)));
    EXPECT_EQ(profile.get(keys::JoystickSize), 0);
}
