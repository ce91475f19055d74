// The render components by the names documents use.
#include "engine/render/register.hpp"

#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/character_model.hpp"
#include "engine/render/directional_light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/render/sky_settings.hpp"

namespace ka {
// Ties each render component type to the string that stands for it in documents. The strings are
// separate from the class names, so a class can be renamed freely, while changing a string breaks
// documents that use it.
void register_render_components(ComponentRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<Camera>("Camera");
    registry.add<DirectionalLight>("DirectionalLight");
    registry.add<SkySettings>("SkySettings");
    registry.add<ParticleEffect>("ParticleEffect");
    registry.add<Animator>("Animator");
    registry.add<CharacterModel>("CharacterModel");
}
}  // namespace ka
