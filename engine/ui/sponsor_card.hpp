// Rewarded adverts for an offline game: a full-screen sponsor card drawn over everything, with a
// message from the game's own sponsor, a countdown of five unscaled seconds (a paused race does not
// hold it) and a close button. Closing it early reports "not completed"; watching to the end reports
// "completed" and closes it. Results arrive from update(), on the main thread, once per show. A show
// asked for while a card is open, or before initialise(), is refused: it reports "not completed" at
// the next update and the open card carries on. Scripts may say how the next shows end instead:
// closed early (the card shows for a second, then closes) or no video to show (refused at once).
#pragma once
#include <memory>
#include <deque>
#include <optional>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/input/input_script.hpp"
#include "engine/platform/adverts.hpp"

namespace ka {

class Text;
class Image;

class SponsorCardAdverts final : public AdvertService {
public:
    static constexpr float kWatchSeconds = 5;
    static constexpr int kSortOrder = 10000;  // above every scene canvas
    static constexpr const char* kAdvertiser = "Knockabout";

    explicit SponsorCardAdverts(World& world) : world_(world) {}
    // A card still open is taken down without a report: the game is shutting down.
    ~SponsorCardAdverts() override;

    void initialise() override { initialised_ = true; }
    bool initialised() const override { return initialised_; }
    void show_rewarded(Completion on_done) override;
    void update(float unscaled_seconds) override;

    // How the next show ends; answers queue up, one per show, and with none left a card plays out.
    void answer_next(AdvertAnswer answer) { answers_.push_back(answer); }
    static constexpr float kEarlyCloseSeconds = 1;

    bool showing() const { return open_.has_value(); }
    // The card's root object while one is open (its close button is "SponsorCard/Panel/Close").
    Object* card() const { return open_ ? open_->card.get() : nullptr; }

    struct CardState {
        bool close_requested = false;
    };

private:
    struct Open {
        Completion done;
        Handle<Object> card;
        Text* countdown = nullptr;
        Image* clock = nullptr;
        std::shared_ptr<CardState> state;
        float watched = 0;
        bool close_early = false;
    };
    Open build_card(Completion done);
    void show_remaining(Open& open);
    void finish(bool completed);

    World& world_;
    bool initialised_ = false;
    std::optional<Open> open_;
    std::vector<Completion> refused_;
    std::deque<AdvertAnswer> answers_;
};

}  // namespace ka
