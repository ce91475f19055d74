// The coin burst.
#include "game/rewards/CoinBurst.hpp"

#include <optional>

#include "engine/core/log.hpp"
#include "engine/scene/builder.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"

namespace knockabout {

namespace {
constexpr float kPopMin = 0.3f, kPopMax = 0.6f;
constexpr float kFlyMin = 0.25f, kFlyMax = 0.5f;

// The centre of an element in the space of the coins' parent, where it is on screen now.
std::optional<ka::vec2> centre_in(ka::UiSystem& ui, const ka::Object& element, const ka::Object& parent) {
    const std::optional<ka::vec2> at = ui.screen_point(element, {0.5f, 0.5f});
    if (!at) return std::nullopt;
    const ka::UiNode* node = ui.layout().find(parent);
    if (!node || node->kind != ka::UiNode::Kind::Element) return std::nullopt;
    return ka::screen_to_element(*node, *at);
}

// Where a copy of the coin sits in its parent's space with no offset of its own: the local position
// that puts it on a point is that point less this.
ka::vec2 resting_point(ka::UiSystem& ui, const ka::Object& coin, const ka::Object& parent) {
    const ka::UiNode* node = ui.layout().find(parent);
    const auto* rect = coin.get<ka::UiRect>();
    if (!node || !rect) return {0, 0};
    return node->rect.min + rect->anchor_min * node->rect.size + rect->anchored_position;
}
}  // namespace

std::vector<ka::Object*> play_coin_burst(ka::World& world, ka::Random& random, const CoinBurstParts& parts,
                                         const ka::Object& from) {
    std::vector<ka::Object*> copies;
    auto* ui = world.system<ka::UiSystem>();
    if (!parts.Coin || !parts.Parent || !parts.EndCoinPos || !ui) {
        ka::log::error("coin burst from " + from.path() + ": its coin, parent or end point is missing");
        return copies;
    }
    // A payment made while its panel is closed (a video that ended then) has nothing to show.
    if (!from.active_in_hierarchy() || !parts.Parent->active_in_hierarchy()) return copies;
    const std::optional<ka::vec2> start = centre_in(*ui, from, *parts.Parent);
    const std::optional<ka::vec2> end = centre_in(*ui, *parts.EndCoinPos, *parts.Parent);
    if (!start || !end) {
        ka::log::error("coin burst from " + from.path() + ": the start, the end or the coins' parent is not on screen");
        return copies;
    }
    const ka::vec2 rest = resting_point(*ui, *parts.Coin, *parts.Parent);
    auto& builder = world.require<ka::SceneBuilder>();
    auto& tweens = world.require<ka::TweenSystem>();
    for (int i = 0; i < kBurstCoins; ++i) {
        ka::Object* coin = builder.clone(*parts.Coin, parts.Parent);
        if (!coin) continue;
        coin->transform.set_rotation(ka::quat(1, 0, 0, 0));
        coin->transform.set_local_position({*start - rest, 0});
        coin->set_active(true);
        const ka::vec2 scatter{random.range(start->x - kBurstScatter, start->x + kBurstScatter),
                               random.range(start->y - kBurstScatter, start->y + kBurstScatter)};
        const float pop = random.range(kPopMin, kPopMax);
        const float fly = random.range(kFlyMin, kFlyMax);
        ka::Handle<ka::Object> landed(coin);
        tweens.sequence(*coin)
            .append(tweens.local_move(*coin, {scatter - rest, 0}, pop).ease(ka::Ease::OutBack))
            .append(tweens.local_move(*coin, {*end - rest, 0}, fly).ease(ka::Ease::Linear))
            .on_complete([landed] {
                if (ka::Object* c = landed.get()) c->set_active(false);
            });
        copies.push_back(coin);
    }
    return copies;
}

}  // namespace knockabout
