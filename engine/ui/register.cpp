// Offers the interface's components to the document loader under the names scenes use.
#include "engine/ui/register.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick_view.hpp"
#include "engine/ui/label3d.hpp"
#include "engine/ui/on_screen_control_link.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/ui_rect.hpp"

namespace ka {
// Ties each component type to the name a scene uses for it, in the registry passed in; a new
// interface component needs its own line here before scenes can name it through this function.
void register_ui_components(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas");
    registry.add<UiRect>("UiRect");
    registry.add<Image>("Image");
    registry.add<RawImage>("RawImage");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<Slider>("Slider");
    registry.add<TextInput>("TextInput");
    registry.add<JoystickView>("JoystickView");
    registry.add<JumpButtonView>("JumpButtonView");
    registry.add<Label3D>("Label3D");
    registry.add<OnScreenControlLink>("OnScreenControlLink");
    // This type has no header of its own: it is declared beside OnScreenControlLink.
    registry.add<ActivationSwitch>("ActivationSwitch");
}
}  // namespace ka
