// The country lookup's answer: one string member, "country", read from a JSON object by name.
#pragma once
#include <optional>
#include <string>

namespace knockabout {

struct PlayerInfoAds {
    std::string country;

    // nullopt for anything but a JSON object (within the depth cap) whose "country" is a string;
    // other members are ignored.
    static std::optional<PlayerInfoAds> CreateFromJSON(const std::string& jsonString);
};

}  // namespace knockabout
