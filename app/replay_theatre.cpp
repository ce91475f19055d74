// Playing the last race in a second world beside the lobby's.
#include "app/replay_theatre.hpp"

#include <cstdio>

#include "app/race_report.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "game/replay/ReplayViewer.hpp"

namespace knockabout {

namespace {
constexpr float kStillFrame = 1.f / 60.f;
const char* const kMismatchNotice = "This replay no longer matches the game: it stops here.";
}  // namespace

ReplayTheatre::ReplayTheatre(Runtime& lobby, Setup setup) : lobby_(lobby), setup_(std::move(setup)) {
    lobby_.world().set_service<ReplayHost>(this);
}

ReplayTheatre::~ReplayTheatre() {
    if (replay_) close();
    lobby_.world().set_service<ReplayHost>(nullptr);
}

std::optional<ReplayFile> ReplayTheatre::last_race(std::string& why) const {
    const auto saved = saved_replays(setup_.folder);
    if (saved.empty()) {
        why = "No race recorded yet";
        return std::nullopt;
    }
    auto loaded = load_replay(saved.back());
    if (const auto* error = std::get_if<std::string>(&loaded)) {
        ka::log::error("replay " + saved.back().string() + ": " + *error);
        why = "The last race's recording cannot be read";
        return std::nullopt;
    }
    ReplayFile file = std::move(std::get<ReplayFile>(loaded));
    if (const auto mismatch = ReplayPlayer(file).mismatch(lobby_.world())) {
        ka::log::error("replay " + saved.back().string() + ": " + *mismatch);
        why = "The game has changed since the last race";
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> ReplayTheatre::unavailable() const {
    std::string why;
    if (last_race(why)) return std::nullopt;
    return why;
}

ReplayViewer* ReplayTheatre::viewer() const {
    return replay_ ? replay_->world().find_component<ReplayViewer>() : nullptr;
}

void ReplayTheatre::open() {
    std::string why;
    auto file = last_race(why);
    if (!file) {
        ka::log::error("watch replay: " + why);
        return;
    }
    // The lobby's scripts step aside: the replay's scripts find their own.
    lobby_instances_ = take_script_instances();
    RuntimeConfig config;
    config.content_dir = setup_.content_dir;
    // No sound of its own (the lobby's music plays on) and no adverts; drawn into the lobby's window.
    config.headless = true;
    config.window = setup_.window;
    config.adverts = std::make_unique<ka::ScriptedAdverts>();
    config.web = std::make_unique<ka::OfflineWebClient>();
    // The replay draws as the recorded profile says; it never stalls to time the device.
    config.measure_first_launch = false;
    replay_ = std::make_unique<Runtime>(std::move(config));
    if (setup_.narrate) replay_->world().add_system(std::make_unique<RaceReport>());
    scene_ = file->scene_name;
    player_ = std::make_unique<ReplayPlayer>(std::move(*file));
    stopped_ = false;
    player_->start(replay_->world());
    if (!replay_->builder().instantiate(ka::PrefabRef{"ReplayViewer"})) ka::log::error("watch replay: no viewer");
    lobby_.world().require<ka::InputSystem>().hand_script_to(replay_->world().require<ka::InputSystem>());
    if (setup_.narrate)
        std::printf("replay of %s opens from the lobby at %.2f\n", scene_.c_str(), lobby_.world().time().time);
}

void ReplayTheatre::close() {
    Watched watched;
    watched.scene = scene_;
    watched.finished = player_ && player_->done();
    watched.diverged = stopped_;
    watched.profile = replay_->store().entries();
    replay_->world().require<ka::InputSystem>().hand_script_to(lobby_.world().require<ka::InputSystem>());
    player_.reset();
    replay_.reset();
    put_script_instances(lobby_instances_);
    if (setup_.narrate)
        std::printf("replay %s, back in %s at %.2f\n", watched.finished ? "over" : watched.diverged ? "stopped (it no longer matches the game)" : "closed",
                    lobby_.scenes().active().name.c_str(), lobby_.world().time().time);
    last_watched_ = std::move(watched);
}

float ReplayTheatre::step(float lobby_seconds) {
    if (!replay_) {
        lobby_.step(lobby_seconds);
        if (requested_) {
            requested_ = false;
            open();
        }
        return lobby_seconds;
    }
    if (const ReplayViewer* v = viewer(); !v || v->closing()) {
        close();
        return 0;
    }
    if (stopped_) {
        replay_->step(kStillFrame);
        return kStillFrame;
    }
    const float seconds = player_->next_frame_seconds();
    replay_->step(seconds);
    if (player_->diverged()) {
        // From where it went another way the replay shows nothing true: it stops on a message (and with
        // no window to close it from, closes at once), the race held still behind it.
        stopped_ = true;
        player_.reset();
        replay_->world().time().scale = 0;
        if (ReplayViewer* v = viewer(); v && setup_.window) v->ShowNotice(kMismatchNotice);
        else close();
    } else if (player_->done()) {
        close();
    }
    return seconds;
}

}  // namespace knockabout
