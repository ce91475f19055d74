// Where the game keeps its files on this device.
#pragma once
#include <filesystem>
#include <optional>

namespace ka {

// The user's data folder for the game (SDL's preference path for "Knockabout"); nullopt when the
// platform offers none.
std::optional<std::filesystem::path> user_data_folder();

}  // namespace ka
