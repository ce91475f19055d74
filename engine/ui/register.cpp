#include "engine/ui/register.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace ka {
void register_ui_components(ComponentRegistry& registry) {
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
}
}  // namespace ka
