// Rewarded videos for the reward panels. The answer comes once, on the main thread. While the panel is
// still there its CompleteMethod takes it; once its scene is gone, the payment the panel left behind
// (a function of the profile alone) is still made for a completed video, and nothing else is touched.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/adverts.hpp"
#include "engine/store/store.hpp"
#include "game/profile/profile.hpp"

namespace knockabout {

// The line every reward panel logs when a rewarded video closes.
void log_rewarded_close(const std::string& advertiser, bool completed);

// What a completed video pays when its panel is gone.
using OrphanPayment = std::function<void(Profile&)>;

template <class Panel>
void show_rewarded_video(ka::World& world, Panel& panel, OrphanPayment orphan_payment) {
    ka::Handle<Panel> self(&panel);
    ka::KeyValueStore* store = &world.require<ka::KeyValueStore>();
    auto answered = std::make_shared<bool>(false);
    world.require<ka::AdvertService>().show_rewarded(
        [self, store, answered, pay = std::move(orphan_payment)](bool completed, const std::string& advertiser) {
            if (*answered) return;
            *answered = true;
            if (Panel* p = self.get()) {
                p->CompleteMethod(completed, advertiser);
                return;
            }
            log_rewarded_close(advertiser, completed);
            if (!completed) return;
            Profile profile(*store);
            pay(profile);
        });
}

}  // namespace knockabout
