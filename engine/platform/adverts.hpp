// Rewarded adverts: the game asks for one and learns, on the main thread, whether it was watched to
// the end and who showed it. The completion callback runs exactly once per show.
#pragma once
#include <deque>
#include <functional>
#include <string>

namespace ka {

class AdvertService {
public:
    using Completion = std::function<void(bool completed, const std::string& advertiser)>;
    virtual ~AdvertService() = default;
    virtual void initialise() = 0;
    virtual bool initialised() const = 0;
    virtual void show_rewarded(Completion on_done) = 0;
    // Called once per frame on the main thread; finished shows report from here.
    virtual void update(float unscaled_seconds) = 0;
};

// Tests script the outcome of each show; results arrive at the next update.
class ScriptedAdverts final : public AdvertService {
public:
    struct Outcome {
        bool completed = true;
        std::string advertiser = "Knockabout";
    };
    void initialise() override { initialised_ = true; }
    bool initialised() const override { return initialised_; }
    void show_rewarded(Completion on_done) override;
    void update(float) override;

    // Outcomes for the next shows, in order; with none left a show completes.
    void script(Outcome outcome) { outcomes_.push_back(std::move(outcome)); }
    int shows() const { return shows_; }

private:
    bool initialised_ = false;
    int shows_ = 0;
    std::deque<Outcome> outcomes_;
    std::deque<std::pair<Completion, Outcome>> waiting_;
};

}  // namespace ka
