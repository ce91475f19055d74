// Registers every game script with the document loader, under the class names the scenes use.
#pragma once
#include "engine/scene/registry.hpp"

namespace knockabout {
void register_game_components(ka::ComponentRegistry& registry);
}
