// The renderer's shader sources, written once for GL 3.3 core and GLES 3.0 (the version line is added
// when they are built).
#pragma once

namespace ka::gl::shaders {

// Lit, shadowed, toon-banded meshes drawn as instances. Built twice: plain, and with TEXTURED
// defined for batches with a texture, whose transparent texels are cut out (a shader that may
// discard pixels loses the early depth test, so only textured batches pay for it).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Depth only, from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// The sky gradient behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing particle quads with procedural shapes.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Interface triangles, on the screen or on a billboard in the world.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace ka::gl::shaders
