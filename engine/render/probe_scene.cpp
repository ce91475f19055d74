// The first-launch timing course, built in code so the measurement needs no scene document.
#include "engine/render/probe_scene.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/character_model.hpp"
#include "engine/render/character_table.hpp"
#include "engine/render/directional_light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sky_settings.hpp"

namespace ka {

namespace {

// Builds a fixed world from plain objects: build_timing_course lays out the sun, sky, tiles, rails
// and hazards, and build_probe_scene adds racers and a camera to it. Each creates its objects
// first and brings the roots to life last. Nothing is random, so equal arguments give the same
// layout and timings stay comparable.
constexpr int kRows = 30, kRacers = 24;
const Color kTiles[] = {{1.f, 0.45f, 0.55f, 1}, {1.f, 0.82f, 0.3f, 1}, {0.4f, 0.78f, 1.f, 1}, {0.55f, 0.9f, 0.5f, 1}};

// Returns the renderer so the caller can still adjust it, as the tiles do with cast_shadows,
// before the roots are brought to life.
MeshRenderer& piece(World& world, const char* name, MeshKind kind, vec3 size, vec3 position, Color color,
                    vec3 euler = vec3{0}) {
    Object& o = world.create(name);
    o.transform.set_position(position);
    o.transform.set_euler(euler);
    auto& r = o.add<MeshRenderer>();
    r.set_mesh(kind, size);
    r.material().set_color(color);
    return r;
}

}  // namespace

void build_timing_course(World& world, int rows) {
    Object& sun = world.create("Sun");
    sun.transform.set_euler({45, 35, 0});
    sun.add<DirectionalLight>();
    world.create("Sky").add<SkySettings>();
    // Six tiles a row, then rails and posts along the sides and a spinning piece every nine metres. Floor
    // tiles receive shadows but cast none (there is nothing under them), as course floors are set up.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 6; ++column)
            piece(world, "Tile", MeshKind::Box, {2, 0.5f, 2}, {column * 2.f - 5, -0.25f, row * 2.f},
                  kTiles[(row + column) % 4])
                .cast_shadows = false;
    // One 4 metre rail spans two 2 metre rows: rail 0 is centred at z = 1 and covers -1 to 3, just
    // as rows 0 and 1 do.
    for (int i = 0; i < rows / 2; ++i) {
        piece(world, "RailL", MeshKind::Box, {0.3f, 0.6f, 4}, {-6.2f, 0.3f, i * 4.f + 1}, {1, 1, 1, 1});
        piece(world, "RailR", MeshKind::Box, {0.3f, 0.6f, 4}, {6.2f, 0.3f, i * 4.f + 1}, {1, 1, 1, 1});
    }
    for (int i = 0; i < rows / 5; ++i) {
        // The quarter turn about z lays the 3 metre length across the course.
        piece(world, "Hammer", MeshKind::Cylinder, {0.8f, 3, 0.8f}, {(i % 2 ? 2.5f : -2.5f), 1.5f, 12 + i * 9.f},
              {0.6f, 0.3f, 1, 1}, {0, 0, 90});
        piece(world, "Bumper", MeshKind::HexPrism, {1.6f, 0.6f, 1.6f}, {(i % 2 ? -2.f : 2.f), 0.3f, 16 + i * 9.f},
              {1, 0.5f, 0.1f, 1});
    }
    for (auto& root : world.roots()) world.bring_to_life(*root);
}

void build_probe_scene(World& world, const CharacterTable& characters) {
    build_timing_course(world, kRows);
    // The size test also keeps the modulo below from dividing by zero.
    for (int i = 0; i < kRacers && characters.size() > 0; ++i) {
        Object& racer = world.create("Racer");
        // Racers stand eight abreast: number 10 is in column 2 of the second line, at x = -1.9, z
        // = 3.6.
        racer.transform.set_position({(i % 8) * 1.3f - 4.5f, 0, static_cast<float>(i / 8) * 1.6f + 2});
        build_character(racer, *characters.find(i % characters.size()));
    }
    Object& camera = world.create("Camera");
    camera.set_tag("MainCamera");
    camera.transform.set_position({0, 4.5f, -5});
    camera.transform.set_euler({22, 0, 0});
    camera.add<Camera>();
    // The racers and camera came after the course's own pass, so they need this one, which visits
    // the course's roots again.
    for (auto& root : world.roots()) world.bring_to_life(*root);
}

}  // namespace ka
