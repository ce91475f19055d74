// The scripted advert service used by tests and headless runs.
#include "engine/platform/adverts.hpp"

namespace ka {

void ScriptedAdverts::show_rewarded(Completion on_done) {
    ++shows_;
    Outcome o;
    if (!outcomes_.empty()) {
        o = outcomes_.front();
        outcomes_.pop_front();
    }
    waiting_.emplace_back(std::move(on_done), std::move(o));
}

void ScriptedAdverts::update(float) {
    auto ready = std::move(waiting_);
    waiting_.clear();
    for (auto& [done, outcome] : ready)
        if (done) done(outcome.completed, outcome.advertiser);
}

}  // namespace ka
