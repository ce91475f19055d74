// The start-up scene's profile script.
#include "game/profile/init_loader.hpp"

#include <cmath>

#include "engine/platform/clock.hpp"
#include "game/profile/character_pack.hpp"
#include "game/profile/countdowns.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

namespace {
// Prepares the saved profile before the menu is opened. on_create seeds the store only while
// ISGAMESTART reads 0, and that has to come before on_start, whose countdown restore reads the
// flag and clock stamp the seeding writes. on_start then settles the day streak and hands
// LoadScene to the engine as a sequence, which resumes once a frame until the bar is full. The
// steps pass their results on through the profile store.
constexpr int kMenuScene = 1;
}

void init::bind(ka::Binding& b) {
    b.field("timer", timer);
    b.required_field("LoadingImage", LoadingImage);
    b.required_field("txtloading", txtloading);
}

void init::on_create() {
    Profile p = Profile::of(world());
    if (p.get(keys::ISGAMESTART) == 0) SeedNewProfile();
    timer = 2;
}

void init::SeedNewProfile() {
    Profile p = Profile::of(world());
    p.set(keys::Human(0), 1);
    p.set(keys::Human(26), 1);
    for (int n : character_pack(world().require<ka::Content>())) p.set(keys::Human(n), 1);
    p.set(keys::Smoke(0), 1);
    p.set(keys::FreeTimeSpinCountDown, 1);
    countdowns::stamp(p, world().require<ka::Clock>());
    // Written last, so a seeding cut short runs again at the next start and sets the same flags.
    p.set(keys::ISGAMESTART, 1);
}

void init::on_start() {
    Profile p = Profile::of(world());
    countdowns::restore_free_spin(p, world().require<ka::Clock>());
    SetNewDate();
    start(LoadScene());
}

void init::SetNewDate() {
    Profile p = Profile::of(world());
    // One clock reading gives both today and yesterday, so midnight cannot fall between them.
    const ka::LocalDateTime today = world().require<ka::Clock>().now();
    dateold = p.get(keys::DATENOW);
    datenow = today.month_day_year();
    datelast = today.plus_days(-1).month_day_year();
    if (dateold == datenow) return;
    if (dateold == datelast) {
        int count = p.get(keys::COUNTDAYONLINE) + 1;
        // After day 7 the next consecutive day gives 8, which becomes day 1 with no rewards
        // claimed.
        if (count >= 8) {
            p.set(keys::COUNTDAYCOMPLITE, 0);
            count = 1;
        }
        p.set(keys::COUNTDAYONLINE, count);
    } else {
        p.set(keys::COUNTDAYONLINE, 1);
        p.set(keys::COUNTDAYCOMPLITE, 0);
    }
    p.set(keys::DATENOW, datenow);
}

ka::Sequence init::LoadScene() {
    async = world().require<ka::SceneManager>().load_async(kMenuScene);
    while (LoadingImage->fill_amount() < 1) {
        // 1 / (timer x frame time): at any usual frame rate the bar is full after one frame.
        LoadingImage->set_fill_amount(LoadingImage->fill_amount() + 1.f / (timer * time().delta));
        txtloading->text = std::to_string(static_cast<int>(std::floor(LoadingImage->fill_amount() * 100))) + "%";
        co_await ka::next_frame();
    }
    if (async) async->allow_scene_activation = true;
}

}  // namespace knockabout
