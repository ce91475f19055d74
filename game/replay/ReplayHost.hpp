// What the app offers the lobby for watching the last race again: the lobby asks, the app plays the race
// in a world of its own, on a profile in memory, and brings the player back to the lobby as it was left.
#pragma once
#include <optional>
#include <string>

namespace knockabout {

class ReplayHost {
public:
    virtual ~ReplayHost() = default;
    // Why the last race cannot be watched (none recorded, unreadable, or the game has changed since),
    // or nullopt when it can.
    virtual std::optional<std::string> unavailable() const = 0;
    // Asks for the last race; it starts once the frame that asked is over.
    virtual void watch() = 0;
};

}  // namespace knockabout
