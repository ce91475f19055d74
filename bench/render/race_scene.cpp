// The timing scene, built in code so the benchmark depends on no scene document.
#include "race_scene.hpp"

#include <cmath>
#include <string>

#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/character_model.hpp"
#include "engine/render/directional_light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/render/sky_settings.hpp"

namespace ka::bench {

namespace {

const Color kTiles[] = {{1.f, 0.45f, 0.55f, 1}, {1.f, 0.82f, 0.3f, 1}, {0.4f, 0.78f, 1.f, 1}, {0.55f, 0.9f, 0.5f, 1}};

Object& piece(World& world, const std::string& name, MeshKind kind, vec3 size, vec3 position, Color color,
              vec3 euler = vec3{0}) {
    Object& o = world.create(name);
    o.transform.set_position(position);
    o.transform.set_euler(euler);
    auto& r = o.add<MeshRenderer>();
    r.set_mesh(kind, size);
    r.material().set_color(color);
    return o;
}

}  // namespace

RaceScene build_race_scene(World& world) {
    RaceScene scene;
    Object& sun = world.create("Sun");
    sun.transform.set_euler({45, 35, 0});
    sun.add<DirectionalLight>();
    world.create("Sky").add<SkySettings>();

    // 6 by 42 floor tiles, then rails and posts along the sides and a few spinning hazards.
    // Floor tiles receive shadows but cast none (there is nothing under them), as course floors are set up.
    for (int row = 0; row < 42; ++row)
        for (int column = 0; column < 6; ++column)
            piece(world, "Tile", MeshKind::Box, {2, 0.5f, 2}, {column * 2.f - 5, -0.25f, row * 2.f},
                  kTiles[(row + column) % 4])
                .get<MeshRenderer>()
                ->cast_shadows = false;
    for (int i = 0; i < 21; ++i) {
        piece(world, "RailL", MeshKind::Box, {0.3f, 0.6f, 4}, {-6.2f, 0.3f, i * 4.f + 1}, {1, 1, 1, 1});
        piece(world, "RailR", MeshKind::Box, {0.3f, 0.6f, 4}, {6.2f, 0.3f, i * 4.f + 1}, {1, 1, 1, 1});
    }
    for (int i = 0; i < 8; ++i) {
        piece(world, "Hammer", MeshKind::Cylinder, {0.8f, 3, 0.8f}, {(i % 2 ? 2.5f : -2.5f), 1.5f, 12 + i * 9.f},
              {0.6f, 0.3f, 1, 1}, {0, 0, 90});
        piece(world, "Bumper", MeshKind::HexPrism, {1.6f, 0.6f, 1.6f}, {(i % 2 ? -2.f : 2.f), 0.3f, 16 + i * 9.f},
              {1, 0.5f, 0.1f, 1});
    }
    for (auto& root : world.roots()) world.bring_to_life(*root);

    for (int i = 0; i < 32; ++i) {
        Object& racer = world.create("Racer" + std::to_string(i));
        racer.transform.set_position({(i % 8) * 1.3f - 4.5f, 0, static_cast<float>(i / 8) * 1.6f + 2});
        racer.add<CharacterModel>().set_index(i);
        Object& trail = world.create("Trail", &racer);
        trail.transform.set_local_position({0, 0.15f, -0.3f});
        trail.add<ParticleEffect>().set_preset(ParticleKind::SmokeTrail, i % 10);
        world.bring_to_life(racer);
        trail.get<ParticleEffect>()->play();
        static const char* const kStates[] = {"Run", "Run", "Run", "Spin", "Run", "Fall", "Run", "Victory"};
        racer.get<Animator>()->set_trigger(kStates[i % 8]);
        scene.racers.push_back(&racer);
    }

    Object& camera = world.create("Main Camera");
    camera.set_tag("MainCamera");
    camera.transform.set_position({0, 4.5f, -5});
    camera.transform.set_euler({22, 0, 0});
    camera.add<Camera>();
    world.bring_to_life(camera);
    scene.camera = &camera;
    return scene;
}

void advance_race(RaceScene& scene, float dt) {
    // The pack runs up the course and starts again at the bottom, staying together; the camera
    // follows it from behind as the race camera does.
    scene.distance = std::fmod(scene.distance + 3.5f * dt, 60.f);
    for (std::size_t i = 0; i < scene.racers.size(); ++i) {
        const float wobble = 0.4f * std::sin(scene.distance * 0.7f + static_cast<float>(i));
        Object& r = *scene.racers[i];
        r.transform.set_position({(static_cast<float>(i % 8)) * 1.3f - 4.5f,
                                  0, static_cast<float>(i / 8) * 1.6f + 2 + scene.distance + wobble});
    }
    scene.camera->transform.set_position({0, 4.5f, scene.distance - 5});
}

}  // namespace ka::bench
