// The quest rows: each row's progress rule and texts, claims paying stages in order, the badge, and
// a claim made by a tap on the panel.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/store/memory_store.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/rewards/CheckQuest.hpp"
#include "menu/menu_fixture.hpp"

using namespace knockabout;
using namespace knockabout::test;
using State = QuestRowView::State;

namespace {

// Checks the quest rows at two levels. quest_row turns a profile into a view of one row, and a
// table of profiles pins down its state, reward label, count and bar without a menu. The panel
// tests then launch the menu on a new or prepared profile, tap a row's ListQuest control and
// compare the stored flags, the balance and the redrawn row. Progress is written before to_menu; a
// claim sets its stage's flag, and that moves the row on.
struct RowCase {
    const char* what;
    // Rows 0 to 4 follow maps, select wins, characters, gems spent and battle wins.
    int row;
    // Holds just the keys a case depends on; a key left out keeps its default.
    std::map<std::string, int> profile;
    State state;
    const char* label;  // nullptr: the label is left as it is
    const char* count;
    // The filled share of the bar, from 0 to 1: 3/5 gives 0.6.
    float bar;
};

// The count is not always the stored number. With five maps as the goal, two maps show 1/5 and
// four show 3/5, but five show 5/5. Characters count one less: six give 5/5 and eleven 10/10.
// Progress stops at the goal, so 2500 gems spent show 2000/2000. With 120 wins and nothing claimed
// the row shows the top goal, 100/100, while with the first stage claimed 30 wins show the next
// one, 20/20.
const std::vector<RowCase> kRowCases = {
    {"new profile, maps", 0, {}, State::InProgress, nullptr, "0/1", 0},
    {"second map unlocked", 0, {{"ListMapSelect", 2}}, State::Claimable, "5", "1/1", 1},
    {"first map stage claimed", 0, {{"ListMapSelect", 2}, {"UNLOCKMAPFIRST", 1}}, State::InProgress, "10", "1/5", 0.2f},
    {"four maps show three of five", 0, {{"ListMapSelect", 4}, {"UNLOCKMAPFIRST", 1}}, State::InProgress, "10", "3/5", 0.6f},
    {"five maps jump to five of five", 0, {{"ListMapSelect", 5}, {"UNLOCKMAPFIRST", 1}}, State::Claimable, "10", "5/5", 1},
    {"ten maps all claimed", 0, {{"ListMapSelect", 10}, {"UNLOCKMAPFIRST", 1}, {"UNLOCK5MAP", 1}, {"UNLOCK10MAP", 1}},
     State::Done, "20", "10/10", 1},
    {"three select wins", 1, {{"ONTOP1COUNTMODESELECT", 3}}, State::InProgress, "10", "3/5", 0.6f},
    {"120 select wins, nothing claimed, show the top goal", 1, {{"ONTOP1COUNTMODESELECT", 120}}, State::Claimable,
     "40", "100/100", 1},
    {"30 select wins, first claimed", 1, {{"ONTOP1COUNTMODESELECT", 30}, {"ONTOP1MODESELECT_5", 1}}, State::Claimable,
     "10", "20/20", 1},
    {"60 battle wins, three claimed", 4,
     {{"ONTOP1COUNTMODEBATTLE", 60}, {"ONTOP1MODEBATTLE_5", 1}, {"ONTOP1MODEBATTLE_20", 1}, {"ONTOP1MODEBATTLE_50", 1}},
     State::InProgress, "40", "60/100", 0.6f},
    {"two characters count one", 2, {{"TOTALHUMANUNLOCK", 2}}, State::InProgress, "20", "1/5", 0.2f},
    {"six characters reach five", 2, {{"TOTALHUMANUNLOCK", 6}}, State::Claimable, "20", "5/5", 1},
    {"eleven characters, first claimed", 2, {{"TOTALHUMANUNLOCK", 11}, {"UNLOCK_5_CHARACTERS", 1}}, State::Claimable,
     "40", "10/10", 1},
    {"100 gems spent", 3, {{"USING_GEM", 100}}, State::Claimable, "20", "100/100", 1},
    {"100 gems spent, claimed", 3, {{"USING_GEM", 100}, {"USING_100_GEM", 1}}, State::InProgress, "40", "100/500", 0.2f},
    {"2500 gems spent, all claimed", 3,
     {{"USING_GEM", 2500}, {"USING_100_GEM", 1}, {"USING_500_GEM", 1}, {"USING_1000_GEM", 1}, {"USING_2000_GEM", 1}},
     State::Done, "100", "2000/2000", 1},
};

}  // namespace

TEST(QuestRows, EachRowFollowsItsProgressRule) {
    for (const RowCase& c : kRowCases) {
        // A new store for each case, so no flag is carried over to the next.
        ka::MemoryStore store;
        for (const auto& [key, value] : c.profile) store.set_int(key, value);
        const QuestRowView v = quest_row(Profile(store), c.row);
        EXPECT_EQ(v.state, c.state) << c.what;
        EXPECT_EQ(v.label.has_value(), c.label != nullptr) << c.what;
        if (c.label && v.label) {
            EXPECT_EQ(*v.label, c.label) << c.what;
        }
        EXPECT_EQ(v.count, c.count) << c.what;
        EXPECT_FLOAT_EQ(v.bar, c.bar) << c.what;
    }
}

TEST(QuestRows, EveryStageHasItsOwnFlagAndBelongsToOneRow) {
    std::set<std::string> names;
    int stages = 0;
    for (int row = 0; row < kQuestRows; ++row)
        for (int k : quest_row_stages(row)) {
            names.insert(quest_stage_flag(k).name);
            // Numbers must run on across the rows from 0 without a gap or repeat: if one row ended
            // at 2, the next would have to begin at 3.
            EXPECT_EQ(k, stages++);
        }
    EXPECT_EQ(stages, kQuestStages);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kQuestStages));
}

class QuestPanel : public MenuFixture {
protected:
    // Written before the launch so that the daily calendar does not open over the panel.
    void SetUp() override { profile.set(keys::ADAY, "12/23/2026"); }
    std::string row(int i) { return "Canvas/Panel_Quest/Card/Row" + std::to_string(i); }
    // Reads the stored text, not whether it can be seen; the tests check that separately with
    // shown.
    std::string text(const std::string& path) { return find(path)->get<ka::Text>()->text; }
    bool badge() { return shown("Canvas/TabBar/SlotQuest/Quest/Face/ConfiQuest"); }
    void open_quests() {
        ASSERT_TRUE(tap(tab("Quest")));
        seconds(0.6f);
    }
};

TEST_F(QuestPanel, ANewProfileShowsNothingToClaim) {
    to_menu();
    open_quests();
    EXPECT_EQ(text(row(0) + "/ListQuestCount"), "0/1");
    EXPECT_FLOAT_EQ(find(row(0) + "/Bar/ListQuestImg")->get<ka::Image>()->fill_amount(), 0);
    EXPECT_FALSE(shown(row(0) + "/ListQuest"));
    EXPECT_FALSE(badge());
}

TEST_F(QuestPanel, TappingClaimPaysTheStageAndMovesTheRowOn) {
    profile.set(keys::ListMapSelect, 2);
    profile.set(keys::Gem, 7);
    to_menu();
    EXPECT_TRUE(badge());
    open_quests();
    EXPECT_EQ(text(row(0) + "/ListQuestCount"), "1/1");
    EXPECT_EQ(text(row(0) + "/ListQuestGem"), "5");
    ASSERT_TRUE(tap(row(0) + "/ListQuest"));
    EXPECT_EQ(profile.get(keys::UNLOCKMAPFIRST), 1);
    EXPECT_EQ(profile.get(keys::Gem), 12);
    EXPECT_EQ(text("Canvas/TopBar/GemCounter/Gem"), "12");
    // The same two maps count as 1 of 5 towards the next stage, so the row has nothing more to
    // claim and the badge goes out.
    EXPECT_EQ(text(row(0) + "/ListQuestCount"), "1/5");
    EXPECT_EQ(text(row(0) + "/ListQuestGem"), "10");
    EXPECT_FALSE(shown(row(0) + "/ListQuest"));
    EXPECT_FALSE(badge());
    // The control is gone: a second tap claims nothing more.
    EXPECT_FALSE(tap(row(0) + "/ListQuest"));
    EXPECT_EQ(profile.get(keys::Gem), 12);
}

TEST_F(QuestPanel, ClaimsFarPastTheGoalsPayEachStageInOrderThenTheRowIsDone) {
    profile.set(keys::ONTOP1COUNTMODESELECT, 120);
    to_menu();
    open_quests();
    // These belong to the goals 5, 20, 50 and 100. Although the row first shows the top goal's 40,
    // the first tap pays 10, because claims start from the lowest stage left.
    const int payouts[] = {10, 10, 20, 40};
    int gems = 0;
    for (int paid : payouts) {
        ASSERT_TRUE(tap(row(1) + "/ListQuest"));
        gems += paid;
        EXPECT_EQ(profile.get(keys::Gem), gems);
    }
    EXPECT_EQ(profile.get(keys::ONTOP1MODESELECT_100), 1);
    // A finished row keeps its control and swaps Claim for Done, so a tap still lands; a row in
    // progress hides the control.
    EXPECT_TRUE(shown(row(1) + "/ListQuest/Done"));
    EXPECT_FALSE(shown(row(1) + "/ListQuest/Claim"));
    EXPECT_FALSE(shown(row(1) + "/ListQuestGem"));
    EXPECT_FALSE(badge());
    // Claiming a done row pays nothing.
    ASSERT_TRUE(tap(row(1) + "/ListQuest"));
    EXPECT_EQ(profile.get(keys::Gem), gems);
}

TEST_F(QuestPanel, EachRowsClaimPaysItsOwnFirstStage) {
    struct Case {
        int row;
        const IntKey& flag;
        int gems;
    };
    const Case cases[] = {{0, keys::UNLOCKMAPFIRST, 5},
                          {1, keys::ONTOP1MODESELECT_5, 10},
                          {2, keys::UNLOCK_5_CHARACTERS, 20},
                          {3, keys::USING_100_GEM, 20},
                          {4, keys::ONTOP1MODEBATTLE_5, 10}};
    // Ten maps cover all three stages of row 0, while the other rows get just enough for their
    // first: six characters count as five.
    profile.set(keys::ListMapSelect, 10);
    profile.set(keys::ONTOP1COUNTMODESELECT, 5);
    profile.set(keys::TOTALHUMANUNLOCK, 6);
    profile.set(keys::USING_GEM, 100);
    profile.set(keys::ONTOP1COUNTMODEBATTLE, 5);
    to_menu();
    open_quests();
    for (const Case& c : cases) {
        // Taken anew for each row, so the difference is that row's payout alone.
        const int gems = profile.get(keys::Gem);
        ASSERT_TRUE(tap(row(c.row) + "/ListQuest")) << c.row;
        EXPECT_EQ(profile.get(c.flag), 1) << c.row;
        EXPECT_EQ(profile.get(keys::Gem) - gems, c.gems) << c.row;
    }
    // Ten maps stay claimable for the next two stages; the other rows wait for more progress.
    EXPECT_TRUE(shown(row(0) + "/ListQuest"));
    for (int r = 1; r < kQuestRows; ++r) EXPECT_FALSE(shown(row(r) + "/ListQuest")) << r;
    // Row 0 alone keeps the badge lit.
    EXPECT_TRUE(badge());
}
