// The quest rows' rules and the menu's CheckQuest, which draws them and the badge on the quest tab.
#include "game/rewards/CheckQuest.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/menu/Canvasmanager.hpp"

namespace knockabout {

namespace {
using State = QuestRowView::State;

// Turns the profile's counters and claimed flags into what each quest row shows. quest_row()
// chooses between the maps, wins and chained rules, which only read the profile and build their
// views with progress(), claimable() or last_stage(). The menu's CheckQuest() draws the views and
// lights the badge when a row can be claimed. Stages are numbered through kStageFlags and cut into
// rows by kRowStart, so both tables must stay in step with the rules.
QuestRowView progress(std::optional<std::string> label, int done, int needed) {
    return {State::InProgress, std::move(label), static_cast<float>(done) / static_cast<float>(needed),
            std::to_string(done) + "/" + std::to_string(needed)};
}
// The count shows the goal itself, not the player's total: 37 wins with the 20 stage unclaimed
// still reads "20/20" with a full bar.
QuestRowView claimable(std::string label, int goal) {
    const std::string g = std::to_string(goal);
    return {State::Claimable, std::move(label), 1, g + "/" + g};
}
// Only the last stage of a row can end as Done; the bar and count stay full either way.
QuestRowView last_stage(bool claimed, std::string label, int goal) {
    QuestRowView v = claimable(std::move(label), goal);
    if (claimed) v.state = State::Done;
    return v;
}

// An unclaimed stage hides the later ones, so claims come in order. With a stored value of 3 the
// row is claimable at "1/1" while the first flag is clear, and shows "2/5" once it is set. With 12
// and a clear first flag, that first stage is still what is offered.
QuestRowView maps_row(const Profile& p) {
    const int l = p.get(keys::ListMapSelect);
    // No label is given here, so CheckQuest() leaves the text the row already has.
    if (l < 2) return progress(std::nullopt, 0, 1);
    if (p.get(keys::UNLOCKMAPFIRST) == 0) return claimable("5", 1);
    if (l <= 4) return progress("10", l - 1, 5);
    if (p.get(keys::UNLOCK5MAP) == 0) return claimable("10", 5);
    if (l <= 9) return progress("20", l - 1, 10);
    return last_stage(p.get(keys::UNLOCK10MAP) == 1, "20", 10);
}

// Wins rows look at the range the count is in first and only then at that range's stage, so a player
// far past several goals sees the highest goal reached while each claim still pays the next stage.
QuestRowView wins_row(const Profile& p, const IntKey& counter, const std::array<const IntKey*, 4>& flags) {
    // With 60 wins only flags[2] is read: clear gives a claimable "50/50", set gives "60/100". The
    // earlier flags have no say in that range.
    const int w = p.get(counter);
    if (w <= 4) return progress("10", w, 5);
    if (w <= 19) return p.get(*flags[0]) == 0 ? claimable("10", 5) : progress("10", w, 20);
    if (w <= 49) return p.get(*flags[1]) == 1 ? progress("20", w, 50) : claimable("10", 20);
    if (w <= 99) return p.get(*flags[2]) == 1 ? progress("40", w, 100) : claimable("20", 50);
    return last_stage(p.get(*flags[3]) == 1, "40", 100);
}

// Rows whose stages are met in turn: the first goal not reached is in progress, the first reached but
// unclaimed is claimable, and the last one claimed is done.
struct Goal {
    // The goals must rise through the array, since chain_row() stops at the first one not reached.
    int goal;
    const IntKey& flag;
    const char* label;
};
// For gems, 600 spent with the 100 and 500 flags set shows "600/1000"; with the 100 flag clear it
// shows a claimable "100/100", whatever the later flags hold.
QuestRowView chain_row(const Profile& p, int done, const std::array<Goal, 4>& goals) {
    // Leaves out the final goal, which is handled below because it alone can be Done.
    for (std::size_t i = 0; i + 1 < goals.size(); ++i) {
        const Goal& g = goals[i];
        if (done < g.goal) return progress(g.label, done, g.goal);
        if (p.get(g.flag) == 0) return claimable(g.label, g.goal);
    }
    const Goal& last = goals.back();
    if (done < last.goal) return progress(last.label, done, last.goal);
    return last_stage(p.get(last.flag) == 1, last.label, last.goal);
}

// The position in this list is the stage number, and the rows follow one another in quest_row()'s
// order. Moving an entry makes quest_stage_flag() return another stage's flag.
const std::array<const IntKey*, kQuestStages> kStageFlags{
    &keys::UNLOCKMAPFIRST,       &keys::UNLOCK5MAP,           &keys::UNLOCK10MAP,
    &keys::ONTOP1MODESELECT_5,   &keys::ONTOP1MODESELECT_20,  &keys::ONTOP1MODESELECT_50,
    &keys::ONTOP1MODESELECT_100, &keys::UNLOCK_5_CHARACTERS,  &keys::UNLOCK_10_CHARACTERS,
    &keys::UNLOCK_20_CHARACTERS, &keys::UNLOCK_30_CHARACTERS, &keys::USING_100_GEM,
    &keys::USING_500_GEM,        &keys::USING_1000_GEM,       &keys::USING_2000_GEM,
    &keys::ONTOP1MODEBATTLE_5,   &keys::ONTOP1MODEBATTLE_20,  &keys::ONTOP1MODEBATTLE_50,
    &keys::ONTOP1MODEBATTLE_100,
};
// The first stage of each row, and one past the last row's.
constexpr std::array<int, kQuestRows + 1> kRowStart{0, 3, 7, 11, 15, 19};
}  // namespace

QuestRowView quest_row(const Profile& p, int row) {
    switch (row) {
        case 0: return maps_row(p);
        case 1:
            return wins_row(p, keys::ONTOP1COUNTMODESELECT,
                            {&keys::ONTOP1MODESELECT_5, &keys::ONTOP1MODESELECT_20, &keys::ONTOP1MODESELECT_50,
                             &keys::ONTOP1MODESELECT_100});
        case 2:
            // The starting character does not count toward the collection.
            return chain_row(p, p.get(keys::TOTALHUMANUNLOCK) - 1,
                             {{{5, keys::UNLOCK_5_CHARACTERS, "20"},
                               {10, keys::UNLOCK_10_CHARACTERS, "40"},
                               {20, keys::UNLOCK_20_CHARACTERS, "50"},
                               {30, keys::UNLOCK_30_CHARACTERS, "100"}}});
        case 3:
            return chain_row(p, p.get(keys::USING_GEM),
                             {{{100, keys::USING_100_GEM, "20"},
                               {500, keys::USING_500_GEM, "40"},
                               {1000, keys::USING_1000_GEM, "50"},
                               {2000, keys::USING_2000_GEM, "100"}}});
        case 4:
            return wins_row(p, keys::ONTOP1COUNTMODEBATTLE,
                            {&keys::ONTOP1MODEBATTLE_5, &keys::ONTOP1MODEBATTLE_20, &keys::ONTOP1MODEBATTLE_50,
                             &keys::ONTOP1MODEBATTLE_100});
        // A row outside 0 to 4 gets the default view: in progress, no label, an empty bar and an
        // empty count.
        default: return {};
    }
}

// at() throws for a stage outside the list; a negative k turns into a huge index and throws too.
const IntKey& quest_stage_flag(int k) { return *kStageFlags.at(static_cast<std::size_t>(k)); }

std::vector<int> quest_row_stages(int row) {
    std::vector<int> out;
    if (row < 0 || row >= kQuestRows) return out;
    // Row 1 runs from 3 up to but not including 7, giving stages 3, 4, 5 and 6. The extra last
    // entry of kRowStart lets the final row look one further in the same way.
    for (int k = kRowStart[static_cast<std::size_t>(row)]; k < kRowStart[static_cast<std::size_t>(row) + 1]; ++k)
        out.push_back(k);
    return out;
}

void Canvasmanager::CheckQuest() {
    // Only the list lengths are checked; the entries are used below without a null test, so each
    // one must be set.
    if (ListQuest.size() < kQuestRows || ListQuestGem.size() < kQuestRows || ListQuestImg.size() < kQuestRows ||
        ListQuestCount.size() < kQuestRows) {
        ka::log::error(object().path() + ": CheckQuest needs five quest rows in each of its lists");
        return;
    }
    const Profile p = Profile::of(world());
    bool any_claimable = false;
    for (int row = 0; row < kQuestRows; ++row) {
        const auto i = static_cast<std::size_t>(row);
        const QuestRowView v = quest_row(p, row);
        ka::Object& control = *ListQuest[i];
        // Shown for claimable and done rows alike; its first two children then tell those states
        // apart.
        control.set_active(v.state != QuestRowView::State::InProgress);
        if (v.label) ListQuestGem[i]->text = *v.label;
        ListQuestImg[i]->set_fill_amount(v.bar);
        ListQuestCount[i]->text = v.count;
        const bool done = v.state == QuestRowView::State::Done;
        if (control.child_count() >= 2) {
            control.child(0)->set_active(!done);
            control.child(1)->set_active(done);
        }
        ListQuestGem[i]->object().set_active(!done);
        any_claimable = any_claimable || v.state == QuestRowView::State::Claimable;
    }
    // Set on every pass, so the badge also goes out once the last claimable row has been paid.
    if (ConfiQuest) ConfiQuest->set_active(any_claimable);
}

}  // namespace knockabout
