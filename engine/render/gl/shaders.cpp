// Shader sources. Lighting is a toon look: three bands of sunlight, a sky/ground fill, a bright rim
// on silhouettes and distance fog that melts the far course into the horizon.
#include "engine/render/gl/shaders.hpp"

namespace ka::gl::shaders {

// GLSL for five kinds of drawing: lit meshes, their depth seen from the light, the sky, particles
// and interface triangles. The sources carry no version line, so they must stay valid under both
// headers that Program::build() can put in front. Vertex stages do the transforms and much of the
// smoothly varying work, and fragment stages finish colour and coverage. Attribute locations are a
// contract with the code that fills the vertex arrays: meshes use 0 to 2 per vertex and 3 to 7 per
// instance, as set up in GpuMeshes.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
uniform mat4 u_view_projection;
uniform mat4 u_light_view_projection;
uniform vec3 u_view_position;
uniform vec2 u_fog_range;
uniform float u_fog;
out vec3 v_normal;
#ifdef TEXTURED
out vec2 v_uv;
#endif
flat out vec4 v_color;
out vec3 v_shadow_coord;
out float v_rim;
out float v_fog;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    mat3 m = mat3(model);
    // Normals of stretched shapes: divide by the squared scale of each axis (rotation times scale).
    vec3 inverse_square = vec3(1.0 / max(dot(m[0], m[0]), 1e-10), 1.0 / max(dot(m[1], m[1]), 1e-10),
                               1.0 / max(dot(m[2], m[2]), 1e-10));
    v_normal = m * (a_normal * inverse_square);
    // Per-pixel work is what software GL pays for most, so what varies smoothly is worked out here:
    // the rim, which outlines upright shapes (floors seen at a glance do not glow), and the fog.
    vec3 n = normalize(v_normal);
    vec3 to_eye = u_view_position - world.xyz;
    float distance = length(to_eye);
    v_rim = clamp((0.45 - max(dot(n, to_eye / max(distance, 1e-4)), 0.0)) * 4.0, 0.0, 1.0) * (1.0 - 0.85 * abs(n.y));
    v_fog = clamp((distance - u_fog_range.x) / max(u_fog_range.y - u_fog_range.x, 0.001), 0.0, 1.0) * u_fog;
#ifdef TEXTURED
    v_uv = a_uv;
#endif
    v_color = i_color;
    // The sun's projection is orthographic: no division, so the map coordinates interpolate as they are.
    v_shadow_coord = (u_light_view_projection * world).xyz * 0.5 + 0.5;
    gl_Position = u_view_projection * world;
}
)";

// The bands are flat between short ramps: light 0.3 gives 0.55 and light 0.6 gives 0.55 + 0.45 =
// 1, with changes only from 0.02 to 0.0825 and from 0.42 to about 0.503. Skipping the shadow
// lookup at 0.02 and below alters nothing, since the first ramp starts there. Points outside the
// shadow map count as lit. Taking 0.0015 off the depth keeps a surface from shadowing itself
// through rounding. Back faces flip the normal so flat shapes are lit from either side, which
// needs winding that agrees with the normals.
const char* const kMeshFragment = R"(
in vec3 v_normal;
#ifdef TEXTURED
in vec2 v_uv;
#endif
flat in vec4 v_color;
in vec3 v_shadow_coord;
in float v_rim;
in float v_fog;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadow_map;
uniform float u_shadows;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_fill_base;
uniform vec3 u_fill_up;
uniform vec3 u_fog_color;
out vec4 frag_color;

float sunlight() {
    if (u_shadows < 0.5) return 1.0;
    vec3 p = v_shadow_coord;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One filtered lookup compares four texels: soft enough for flat toon shadows. The level is
    // given, so no derivatives are needed to choose one.
    return textureLod(u_shadow_map, vec3(p.xy, p.z - 0.0015), 0.0);
}

void main() {
#ifdef TEXTURED
    vec4 albedo = texture(u_texture, v_uv) * v_color;
    if (albedo.a < 0.5) discard;
#else
    vec4 albedo = v_color;
#endif
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float facing = dot(n, -u_light_direction);
    // Faces turned from the sun are in shade anyway: only the others look the shadow map up.
    float light = facing > 0.02 ? facing * sunlight() : 0.0;
    // Toon bands: two narrow ramps instead of a smooth falloff.
    float bands = clamp((light - 0.02) * 16.0, 0.0, 1.0) * 0.55 + clamp((light - 0.42) * 12.0, 0.0, 1.0) * 0.45;
    // A bright, mostly white fill from sky above and ground below keeps shade readable.
    vec3 color = albedo.rgb * (u_fill_base + u_fill_up * n.y + u_light_color * bands * 0.8);
    color += v_rim * 0.3 * (0.35 + 0.65 * bands) * mix(vec3(1.0), albedo.rgb, 0.3);
    frag_color = vec4(mix(color, u_fog_color, v_fog), 1.0);
}
)";

// Uses the same matrices as kMeshVertex, so stored depths match the coordinates looked up later,
// apart from rounding that the depth bias absorbs. The locations keep their mesh numbers although
// 1, 2 and 7 go unread, so the same vertex arrays serve here.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
uniform mat4 u_light_view_projection;
void main() {
    gl_Position = u_light_view_projection * mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0);
}
)";

// Depth comes from gl_Position, so there is nothing to compute, but GLES does not link a program
// without a fragment stage.
const char* const kShadowFragment = R"(
void main() {}
)";

// Reads no attributes; covering the screen takes 6 * 24 quads of 6 vertices, 864 in all. Vertex 44
// is corner 2 of quad 7, in column 1 and row 1, with dx = dy = 1, so cell is (2/6, 2/24). The
// square root crowds the gradient towards the horizon: at dir.y = 0.25 the colour is already
// halfway to the top one. Depth comes out as exactly 1, so against a buffer cleared to 1 the depth
// test must accept equal values.
const char* const kSkyVertex = R"(
uniform mat4 u_inverse_view_projection;
uniform vec3 u_view_position;
uniform vec3 u_top_color;
uniform vec3 u_horizon_color;
uniform vec3 u_bottom_color;
out vec3 v_color;
// The sky is a grid of quads made from the vertex number alone, coloured at the corners: the
// gradient is smooth at this density and each pixel costs almost nothing.
const int kColumns = 6;
const int kRows = 24;
void main() {
    int quad = gl_VertexID / 6;
    int corner = gl_VertexID % 6;
    int dx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int dy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 cell = vec2(float(quad % kColumns + dx) / float(kColumns), float(quad / kColumns + dy) / float(kRows));
    vec2 p = cell * 2.0 - 1.0;
    vec4 far_point = u_inverse_view_projection * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(far_point.xyz / far_point.w - u_view_position);
    v_color = dir.y >= 0.0 ? mix(u_horizon_color, u_top_color, sqrt(dir.y))
                           : mix(u_horizon_color, u_bottom_color, sqrt(-dir.y));
    // On the far plane: drawn after the scene, it only colours what nothing else covered.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 v_color;
out vec4 frag_color;
void main() {
    frag_color = vec4(v_color, 1.0);
}
)";

// The corner is rotated by an angle in degrees, scaled by the size in w and laid along the
// camera's right and up vectors. v_local comes from the corner before rotation, so the shape turns
// with its quad; corners at -0.5 and 0.5 give it the -1 to 1 range in which coverage() draws.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_position_size;
layout(location = 2) in vec4 i_color;
layout(location = 3) in vec2 i_rotation_shape;
uniform mat4 u_view_projection;
uniform vec3 u_camera_right;
uniform vec3 u_camera_up;
out vec2 v_local;
out vec4 v_color;
out float v_shape;
void main() {
    float a = radians(i_rotation_shape.x);
    vec2 c = vec2(cos(a) * a_corner.x - sin(a) * a_corner.y, sin(a) * a_corner.x + cos(a) * a_corner.y);
    vec3 world = i_position_size.xyz + (u_camera_right * c.x + u_camera_up * c.y) * i_position_size.w;
    v_local = a_corner * 2.0;
    v_color = i_color;
    v_shape = i_rotation_shape.y;
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

// The shape number arrives as a float and is compared at the halves, so small interpolation errors
// cannot change it: 2 falls between 1.5 and 2.5 and gives the star. The star's edge swings from
// 0.15 to 0.95 of the radius, and atan(p.x, p.y) measures from +y, so one point is upright. The
// heart has a hard edge, being a plain inside test. Nearly invisible pixels are discarded, so they
// touch neither colour nor depth.
const char* const kParticleFragment = R"(
in vec2 v_local;
in vec4 v_color;
in float v_shape;
out vec4 frag_color;
float coverage(vec2 p, float shape) {
    if (shape < 0.5) return 1.0 - smoothstep(0.45, 1.0, length(p));  // soft puff
    if (shape < 1.5) return 1.0;                                      // square
    if (shape < 2.5) {                                                // five-pointed star
        float edge = 0.55 + 0.4 * cos(5.0 * atan(p.x, p.y));
        return 1.0 - smoothstep(edge - 0.06, edge + 0.06, length(p) * 1.05);
    }
    if (shape < 3.5) {                                                // heart
        vec2 q = vec2(p.x, p.y + 0.2) * 1.25;
        float a = dot(q, q) - 1.0;
        return a * a * a - q.x * q.x * q.y * q.y * q.y <= 0.0 ? 1.0 : 0.0;
    }
    return 1.0 - smoothstep(0.85, 0.95, abs(p.x) + abs(p.y));         // diamond
}
void main() {
    float alpha = coverage(v_local, v_shape) * v_color.a;
    if (alpha < 0.01) discard;
    frag_color = vec4(v_color.rgb, alpha);
}
)";

// On screen, positions run from 0 to u_screen_size with y upwards: at 1280 by 720 the point (640,
// 360) lands at (0, 0), the centre. In the world, the same coordinates are multiplied by u_right
// and u_up, so the lengths of those vectors set how large one unit is.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform float u_in_world;
uniform vec2 u_screen_size;
uniform mat4 u_view_projection;
uniform vec3 u_anchor;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_uv;
out vec4 v_color;
void main() {
    if (u_in_world > 0.5)
        gl_Position = u_view_projection * vec4(u_anchor + u_right * a_position.x + u_up * a_position.y, 1.0);
    else
        gl_Position = vec4(a_position / u_screen_size * 2.0 - 1.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

// There is no variant without a texture, so plain triangles need a white one bound, such as
// TextureCache::get(nullptr) returns.
const char* const kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
    frag_color = texture(u_texture, v_uv) * v_color;
}
)";

}  // namespace ka::gl::shaders
