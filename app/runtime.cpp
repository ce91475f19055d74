// Assembling the engine and the game.
#include "app/runtime.hpp"

#include <charconv>

#include "engine/input/input_system.hpp"
#include "engine/input/register.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/nav/register.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/register.hpp"
#include "engine/render/register.hpp"
#include "engine/render/renderer.hpp"
#include "engine/store/memory_store.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/sponsor_card.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/register.hpp"
#include "game/accessibility/accessibility.hpp"
#include "game/menu/graphics_quality.hpp"
#include "game/register.hpp"

namespace knockabout {

namespace {
// Finished adverts report on the main thread, once per frame.
class AdvertPump final : public ka::System {
public:
    explicit AdvertPump(ka::AdvertService& adverts) : adverts_(adverts) {}
    int order() const override { return -100; }
    // Fed by the unscaled delta, so an advert's clock goes on while the game's time scale is zero.
    void input(ka::World& world) override { adverts_.update(world.time().unscaled_delta); }

private:
    ka::AdvertService& adverts_;
};
}  // namespace

// The config's store, clock, adverts and web client are moved out here, so the body must ask the
// members about them. Members are initialised in the order the header declares them, whatever the
// order of this list.
Runtime::Runtime(RuntimeConfig config)
    : content_(config.content_dir),
      resources_(config.content_dir),
      store_(config.store ? std::move(config.store) : std::make_unique<ka::MemoryStore>()),
      clock_(config.clock ? std::move(config.clock) : std::make_unique<ka::SystemClock>()),
      adverts_(std::move(config.adverts)),
      analytics_(config.analytics_status),
      web_(config.web ? std::move(config.web) : std::make_unique<ka::CurlWebClient>()),
      // Headless runs play no sound: the journal still records every clip, and exit waits on no audio thread.
      audio_(std::make_unique<ka::AudioSystem>(config.content_dir, /*open_device=*/!config.headless)),
      world_(std::make_unique<ka::World>(config.seed)) {
    ka::register_ui_components(registry_);
    ka::register_audio_components(registry_);
    ka::register_input_components(registry_);
    ka::register_physics_components(registry_);
    ka::register_nav_components(registry_);
    ka::register_render_components(registry_);
    register_game_components(registry_);

    // advert_service_ points at the service in use without owning it. A service from the config
    // wins; without one, a headless run gets scripted adverts, unless sponsor_card_headless asks
    // for the card. The card is kept apart in sponsor_card_ because it refers to the world and has
    // to go before it.
    if (adverts_) advert_service_ = adverts_.get();
    else if (config.headless && !config.sponsor_card_headless) advert_service_ = (adverts_ = std::make_unique<ka::ScriptedAdverts>()).get();
    else advert_service_ = (sponsor_card_ = std::make_unique<ka::SponsorCardAdverts>(*world_)).get();

    builder_ = std::make_unique<ka::SceneBuilder>(*world_, registry_, content_);
    // The world owns the scene manager; scenes_ is a plain pointer that lasts as long as the world
    // does.
    scenes_ = &world_->add_system(std::make_unique<ka::SceneManager>(*world_, *builder_));
    scenes_->load_manifest();
    world_->add_system(std::make_unique<AdvertPump>(*advert_service_));
    ka::install_input(*world_);
    ka::install_physics(*world_);
    ka::install_navigation(*world_);
    ka::install_tweens(*world_);
    ka::install_ui(*world_);

    // The world is given bare pointers: the objects stay with the Runtime and have to outlive
    // whatever the scripts still do with them.
    world_->set_service<ka::Content>(&content_);
    world_->set_service<ka::Resources>(&resources_);
    world_->set_service<ka::KeyValueStore>(store_.get());
    world_->set_service<ka::Clock>(clock_.get());
    world_->set_service<ka::AdvertService>(advert_service_);
    world_->set_service<ka::AnalyticsService>(&analytics_);
    world_->set_service<ka::WebClient>(web_.get());
    world_->set_service<ka::AudioSystem>(audio_.get());
    world_->set_service<ka::Screen>(&screen_);
    world_->set_service<ka::SceneManager>(scenes_);
    world_->set_service<ka::SceneBuilder>(builder_.get());
    // The service is looked at when an answer arrives. The card takes the answer itself, scripted
    // adverts get it as a script of one, and another kind of service ignores it.
    world_->require<ka::InputSystem>().set_advert_answers([this](ka::AdvertAnswer answer) {
        if (auto* card = dynamic_cast<ka::SponsorCardAdverts*>(advert_service_)) card->answer_next(answer);
        else if (auto* scripted = dynamic_cast<ka::ScriptedAdverts*>(advert_service_))
            scripted->script({answer == ka::AdvertAnswer::Complete});
    });
    install_accessibility(*world_, *scenes_);
    // Last: the renderer reads the character table and serves portraits through the services above.
    ka::install_renderer(*world_, config.window);
    install_graphics_quality(*world_, config.measure_first_launch);
    if (!config.window) world_->system<ka::UiSystem>()->set_painting(false);
}

// The quit call comes first, while each service is still there for the scripts to use. The card
// then goes before the world it refers to, and analytics is waited for once the world can no
// longer add to it.
Runtime::~Runtime() {
    quit();
    sponsor_card_.reset();
    world_.reset();
    analytics_.wait();
}

// The whole text must be a number: "12" gives 12, while "12a" stops at the letter and "+2" at the
// sign, so both count as names. Digits too large for an int leave index at its starting -1, and
// that is returned.
std::optional<int> parse_build_index(const std::string& text) {
    int index = -1;
    const auto* end = text.data() + text.size();
    if (text.empty() || std::from_chars(text.data(), end, index).ptr != end) return std::nullopt;
    return index;
}

bool Runtime::open(const std::string& index_or_name) {
    const auto index = parse_build_index(index_or_name);
    const auto entry = index ? scenes_->entry(*index) : scenes_->entry(index_or_name);
    if (!entry) return false;
    scenes_->load_now(*entry);
    return true;
}

void Runtime::run_frames(long frames, float frame_seconds) {
    for (long i = 0; i < frames; ++i) world_->step(frame_seconds);
}

// Counts unscaled time, so a time scale of zero does not keep the loop running. The small
// tolerance stops rounding in the summed clock from costing an extra frame; a length that is no
// whole number of frames runs over by part of one. frame_seconds must be above zero.
void Runtime::run_seconds(double seconds, float frame_seconds) {
    const double until = world_->time().unscaled_time + seconds;
    while (world_->time().unscaled_time + 1e-9 < until) world_->step(frame_seconds);
}

// The flag is set before the scripts hear of it, so a quit from inside app_quit, or the
// destructor's after an explicit one, does nothing more.
void Runtime::quit() {
    if (quit_ || !world_) return;
    quit_ = true;
    world_->app_quit();
}

}  // namespace knockabout
