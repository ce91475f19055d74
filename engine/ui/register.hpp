// Registers the UI component types with the document loader.
#pragma once
#include "engine/scene/registry.hpp"

namespace ka {
void register_ui_components(ComponentRegistry& registry);
}
