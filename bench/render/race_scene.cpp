// The timing scene, built in code so the benchmark depends on no scene document.
#include "race_scene.hpp"

#include <cmath>
#include <string>

#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/character_model.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/render/probe_scene.hpp"

namespace ka::bench {

RaceScene build_race_scene(World& world) {
    RaceScene scene;
    build_timing_course(world, 42);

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
