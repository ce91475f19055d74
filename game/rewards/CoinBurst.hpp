// The coin burst every gem payment of the menu's reward panels plays: ten copies of a coin pop out
// around a start element and fly into the gem counter, each hidden when it lands.
#pragma once
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"

namespace knockabout {

// The scene pieces of a burst: the coin template, the element the copies live under (a full-screen
// element of the panel's canvas) and where they fly to.
struct CoinBurstParts {
    ka::Object* Coin = nullptr;
    ka::Object* Parent = nullptr;
    ka::Object* EndCoinPos = nullptr;
};

inline constexpr int kBurstCoins = 10;
// How far a coin may pop out from the start point on each axis, canvas units.
inline constexpr float kBurstScatter = 15;

// Launches the ten coins from the centre of `from`; returns the copies (empty when the panel is closed,
// and with a log line when a piece is missing or off screen). Copies stay, hidden, until their scene goes.
std::vector<ka::Object*> play_coin_burst(ka::World& world, ka::Random& random, const CoinBurstParts& parts,
                                         const ka::Object& from);

}  // namespace knockabout
