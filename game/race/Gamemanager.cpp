// Building the roster of a race.
#include "game/race/Gamemanager.hpp"

#include "engine/core/log.hpp"

#include <stdexcept>

#include "engine/core/world.hpp"
#include "engine/platform/resources.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/builder.hpp"
#include "engine/ui/label3d.hpp"
#include "game/bots/AI.hpp"
#include "game/profile/profile.hpp"
#include "game/race/PlayerController.hpp"

namespace knockabout {

// Fills a race map with its racers and later opens the start gate. on_create splits the name list;
// on_enable then calls ChangeHuman, which sets the field size, places the player in one slot and
// instantiates bots for the others. The slot number ties it together: it indexes the start spots
// and the profile's character, name, flag and finish entries. Select races and the first battle
// round draw fresh bots, with CheckName keeping their names apart through indexName, while later
// battle rounds read the bots back from the profile. RUN comes separately, when the camera rig has
// arrived.
void Gamemanager::bind(ka::Binding& b) {
    b.required_field("HumanList", HumanList);
    b.required_field("PosVps", PosVps);
    b.required_field("Player", Player);
    b.required_field("BoxStart", BoxStart);
    b.field("NameFlag", NameFlag);
    b.operation("RUN", [this](const ka::OpArg&) { RUN(); });
}

// Cuts the text at its line feeds: two line feeds give three entries, the last one running to the
// end of the text. Without the text lines stays empty, and ChangeHuman then refuses to draw fresh
// bots.
void Gamemanager::on_create() {
    if (!Instance) Instance = this;
    lines.clear();
    if (const std::string* text = world().require<ka::Resources>().text("HumanName")) {
        std::size_t from = 0;
        for (;;) {
            const auto lf = text->find('\n', from);
            lines.push_back(text->substr(from, lf == std::string::npos ? std::string::npos : lf - from));
            if (lf == std::string::npos) break;
            from = lf + 1;
        }
    }
}

void Gamemanager::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

void Gamemanager::on_enable() { ChangeHuman(); }

void Gamemanager::ChangeHuman() {
    Profile p = Profile::of(world());
    int n = 0;
    bool carried = false;
    const bool battle = p.get(keys::GamePlay) != 0;
    // Select mode fills every start spot. A battle goes from 32 racers to 16 to 8, and from its
    // second round on takes them from the profile.
    if (!battle) n = static_cast<int>(PosVps.size());
    else if (p.get(keys::Round) == 0) n = 32;
    else {
        n = p.get(keys::Round) == 1 ? 16 : 8;
        carried = true;
    }
    if (static_cast<int>(PosVps.size()) < n)
        throw std::logic_error("the map has " + std::to_string(PosVps.size()) + " start spots for " + std::to_string(n) +
                               " racers");
    // Fresh bots draw names until one is free: with too few names that would never end.
    if (!carried && static_cast<int>(lines.size()) < n - 1)
        throw std::logic_error("the bot name list has " + std::to_string(lines.size()) + " names for " +
                               std::to_string(n - 1) + " bots");

    // Drawn before the profile is read, so that it can also stand in for a carried slot outside
    // the field.
    int player = random().range(0, n);
    if (battle && p.get(keys::Round) != 0) {
        // The lobby left the player in one of the carried slots; a slot outside the field (a profile
        // another program or an older game wrote) would put the player on no start spot at all.
        const int carried_slot = p.get(keys::IndexPlayer);
        if (carried_slot >= 0 && carried_slot < n) player = carried_slot;
        else {
            ka::log::error("profile: IndexPlayer " + std::to_string(carried_slot) + " is not a slot of the " +
                           std::to_string(n) + " racers; the player starts in slot " + std::to_string(player));
            p.set(keys::IndexPlayer, player);
        }
    } else {
        p.set(keys::IndexPlayer, player);
    }

    // PlayerController clears and later sets its finish mark under this slot, so it must match the
    // one in the profile.
    if (auto* controller = Player->get<PlayerController>()) controller->IndexHuman = player;
    Player->transform.set_position(PosVps[player]->transform.position());
    Player->transform.set_euler({0, 0, 0});
    // Written in carried rounds too, so the player's current character, name and flag replace what
    // the slot held.
    p.set(keys::IndexHuman(player), p.get(keys::ChooseCharacters));
    p.set(keys::IndexHumanName(player), p.get(keys::Name));
    p.set(keys::IndexHumanflag(player), p.get(keys::flagPlayer));

    auto& builder = world().require<ka::SceneBuilder>();
    auto& resources = world().require<ka::Resources>();
    for (int s = 0; s < n; ++s) {
        if (s == player) continue;
        int b;
        std::string name, flag;
        if (!carried) {
            b = random().range(0, static_cast<int>(HumanList.size()));
            name = CheckName();
            if (NameFlag.empty()) throw std::logic_error("the map lists no flags for its bots");
            flag = NameFlag[random().range(0, static_cast<int>(NameFlag.size()))];
        } else {
            b = p.get(keys::IndexHuman(s));
            name = p.get(keys::IndexHumanName(s));
            flag = p.get(keys::IndexHumanflag(s));
        }
        p.set(keys::IndexHuman(s), b);
        // A carried index comes from the profile and may not fit this map's template list.
        if (b < 0 || static_cast<std::size_t>(b) >= HumanList.size())
            throw std::out_of_range("no bot template for character " + std::to_string(b));
        ka::Object* bot = builder.instantiate(HumanList[b], PosVps[s]->transform.position(), ka::quat(1, 0, 0, 0));
        if (!bot) continue;
        // A template needs an AI with its Name label set, as both are used directly.
        AI* ai = bot->get<AI>();
        ai->IndexHuman = s;
        p.set(keys::IndexHumanFinish(s), 0);
        ai->Name->text = name;
        p.set(keys::IndexHumanName(s), name);
        p.set(keys::IndexHumanflag(s), flag);
        ka::Object& label = ai->Name->object();
        // The flag is drawn on the label's first child; an empty flag takes its texture away.
        if (label.child_count() > 0)
            if (auto* flag_quad = label.child(0)->get<ka::MeshRenderer>())
                flag_quad->material().set_texture(flag.empty() ? nullptr : resources.texture("flag/" + flag));
    }
}

// Draws again until it hits an unused line, so at least one must be free; ChangeHuman checks the
// list length first. Lines are told apart by index, not by text.
std::string Gamemanager::CheckName() {
    int t;
    do t = random().range(0, static_cast<int>(lines.size()));
    while (CheckBoolName(t));
    indexName.push_back(t);
    return lines[t];
}

bool Gamemanager::CheckBoolName(int temp) {
    for (int used : indexName)
        if (used == temp) return true;
    return false;
}

// Notes the opening time with the same wait that TimeBoxStart uses: called at 10 seconds, it gives
// 13, and BoxStart is then up from 13 to 16.
void Gamemanager::RUN() {
    gate_opens_at_ = time().time + kGateSeconds;
    start(TimeBoxStart());
}

ka::Sequence Gamemanager::TimeBoxStart() {
    co_await ka::wait_seconds(kGateSeconds);
    BoxStart->set_active(true);
    co_await ka::wait_seconds(3);
    BoxStart->set_active(false);
}

}  // namespace knockabout
