// Building, counting down and closing the sponsor card.
#include "engine/ui/sponsor_card.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"

namespace ka {

namespace {
// The card's root script: the close button's operation.
class SponsorCardView : public Component {
public:
    explicit SponsorCardView(std::shared_ptr<SponsorCardAdverts::CardState> state) : state_(std::move(state)) {}
    std::string type_name() const override { return "SponsorCardView"; }
    void bind(Binding& b) override {
        // Only raises a flag. The next update() sees it and takes the card down, so the card is
        // not destroyed from inside its own button's call.
        b.operation("Close", [this](const OpArg&) { state_->close_requested = true; });
    }

private:
    // Shared with the Open record that update() reads, so the flag stays valid whichever of the
    // two goes first.
    std::shared_ptr<SponsorCardAdverts::CardState> state_;
};

UiRect& rect(Object& o, vec2 anchor_min, vec2 anchor_max, vec2 position, vec2 size) {
    auto& r = o.add<UiRect>();
    r.anchor_min = anchor_min;
    r.anchor_max = anchor_max;
    r.anchored_position = position;
    r.size = size;
    return r;
}

Text& label(World& world, Object& parent, const char* name, std::string text, float size, vec2 position,
            vec2 box, Color color) {
    Object& o = world.create(name, &parent);
    rect(o, {0.5f, 0.5f}, {0.5f, 0.5f}, position, box);
    auto& t = o.add<Text>();
    t.text = std::move(text);
    t.font_size = size;
    t.color = color;
    t.wrap = true;
    return t;
}
}  // namespace

SponsorCardAdverts::~SponsorCardAdverts() {
    if (!open_) return;
    if (Object* card = open_->card.get()) world_.destroy(*card);
}

// Refusals are queued in refused_ and reported by update(), so the caller's callback does not run
// inside this call.
void SponsorCardAdverts::show_rewarded(Completion on_done) {
    if (!initialised_ || open_) {
        log::info(initialised_ ? "sponsor card already showing; the second request is refused"
                               : "sponsor card asked for before the advert service started; refused");
        refused_.push_back(std::move(on_done));
        return;
    }
    // Taken only after the check above, so a request refused because a card is open, or because
    // the service has not started, leaves the scripted answers for later shows.
    const AdvertAnswer answer = answers_.empty() ? AdvertAnswer::Complete : answers_.front();
    if (!answers_.empty()) answers_.pop_front();
    if (answer == AdvertAnswer::Fail) {
        log::info("sponsor card: no video to show");
        refused_.push_back(std::move(on_done));
        return;
    }
    open_ = build_card(std::move(on_done));
    open_->close_early = answer == AdvertAnswer::Close;
}

// Builds the whole card under one root, so destroying that root is all finish() and the destructor
// need to do. The clock and countdown pointers kept in the result point into this tree and are
// usable only while the card exists.
SponsorCardAdverts::Open SponsorCardAdverts::build_card(Completion done) {
    Open open;
    open.done = std::move(done);
    open.state = std::make_shared<CardState>();

    Object& root = world_.create("SponsorCard");
    auto& canvas = root.add<Canvas>();
    canvas.sort_order = kSortOrder;
    canvas.safe_area = false;
    root.add<SponsorCardView>(open.state);

    Object& backdrop = world_.create("Backdrop", &root);
    rect(backdrop, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop.add<Image>().color = {0.05f, 0.04f, 0.12f, 0.92f};

    Object& panel = world_.create("Panel", &root);
    rect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1100, 620});
    panel.add<Image>().color = {1, 0.84f, 0.25f, 1};

    const Color ink{0.16f, 0.1f, 0.3f, 1};
    label(world_, panel, "Title", kAdvertiser, 84, {0, 190}, {1000, 110}, ink);
    label(world_, panel, "Message", "Race, bump and jump your way to the crown!\nYour reward is on its way.", 40,
          {0, 30}, {960, 180}, ink);

    Object& clock = world_.create("Clock", &panel);
    rect(clock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -180}, {150, 150});
    auto& clock_image = clock.add<Image>();
    clock_image.texture = "ui/circle";
    clock_image.fill_method = Image::FillMethod::Radial;
    clock_image.color = {0.16f, 0.1f, 0.3f, 0.85f};
    open.clock = &clock_image;
    open.countdown = &label(world_, clock, "Countdown", "", 64, {0, 0}, {150, 150}, {1, 1, 1, 1});

    Object& close = world_.create("Close", &panel);
    rect(close, {1, 1}, {1, 1}, {-20, -20}, {96, 96}).pivot = {1, 1};
    auto& close_image = close.add<Image>();
    close_image.texture = "ui/circle";
    close_image.color = {0.9f, 0.25f, 0.3f, 1};
    auto& button = close.add<Button>();
    button.on_click.target = &root;
    // Must match the operation name that SponsorCardView binds on the root, which is this button's
    // target.
    button.on_click.call = "Close";
    label(world_, close, "X", "X", 52, {0, 0}, {96, 96}, {1, 1, 1, 1});

    world_.keep_across_scenes(root);
    world_.bring_to_life(root);
    open.card = &root;
    // The countdown label was created empty; this fills it and the clock before the first
    // update(). It needs both pointers set above.
    show_remaining(open);
    return open;
}

// Rounds up, so a number stays until its second is used up: after 0.2 seconds 4.8 are left, which
// shows 5 with the clock filled to 0.96.
void SponsorCardAdverts::show_remaining(Open& open) {
    const float left = std::max(0.f, kWatchSeconds - open.watched);
    open.countdown->text = std::to_string(static_cast<int>(std::ceil(left)));
    open.clock->set_fill_amount(left / kWatchSeconds);
}

void SponsorCardAdverts::update(float unscaled_seconds) {
    // The list is moved out before any callback runs, because a callback may call show_rewarded()
    // and add to refused_. A refusal added that way waits for the next update().
    auto refused = std::move(refused_);
    refused_.clear();
    for (auto& done : refused)
        if (done) done(false, kAdvertiser);

    if (!open_) return;
    // Checked before show_remaining(), which writes through raw pointers to the card's own text
    // and image.
    if (!open_->card) {
        log::error("sponsor card was removed before it closed; reporting it not completed");
        finish(false);
        return;
    }
    // Tested before this frame's time is added, so a close request wins over a countdown that
    // would have ended in the same update.
    if (open_->state->close_requested) {
        finish(false);
        return;
    }
    // A negative step counts as zero, so the countdown cannot run backwards.
    open_->watched += std::max(0.f, unscaled_seconds);
    if (open_->close_early && open_->watched >= kEarlyCloseSeconds) {
        finish(false);
        return;
    }
    if (open_->watched >= kWatchSeconds) {
        finish(true);
        return;
    }
    show_remaining(*open_);
}

// Requires an open card. Moving out of an optional leaves it holding a value, so the reset() is
// what makes showing() false; without it show_rewarded() would refuse a request made from the
// callback. The local copy keeps the callback alive until it has been called.
void SponsorCardAdverts::finish(bool completed) {
    Open open = std::move(*open_);
    open_.reset();
    if (Object* card = open.card.get()) world_.destroy(*card);
    // Last, so the callback may ask for another card at once.
    if (open.done) open.done(completed, kAdvertiser);
}

}  // namespace ka
