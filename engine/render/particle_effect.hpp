// A particle effect: simulated on the CPU in game time (so headless runs and replays see the same
// particles) and drawn by the renderer as camera-facing quads.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/random.hpp"
#include "engine/render/particle_presets.hpp"

namespace ka {

struct Particle {
    vec3 position;  // world space: a trail stays where it was left
    vec3 velocity;
    float age = 0;
    float life = 1;
    float size_start = 0.3f, size_end = 0.3f;
    float rotation = 0;  // degrees about the view axis
    float spin = 0;
    Color color;
    float size() const;
    Color current_color(const Color& end_tint) const;
};

class ParticleEffect : public Component {
public:
    std::string type_name() const override { return "ParticleEffect"; }
    void bind(Binding& b) override;
    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void on_frame() override;

    // Starts emitting (a burst at once for bursting kinds); stop() lets the live particles fade out.
    void play();
    void stop();
    // True while emitting or while particles are still alive.
    bool is_playing() const { return emitting_ || !particles_.empty(); }
    bool is_emitting() const { return emitting_; }

    const std::vector<Particle>& particles() const { return particles_; }
    const ParticlePreset& preset() const { return preset_; }
    std::optional<ParticleKind> kind() const { return kind_; }
    // Changes the look (a smoke-trail variant) and keeps playing if it was.
    void set_preset(ParticleKind kind, int variant = 0);

    // Played each time the object becomes active.
    bool play_on_create = false;

private:
    void emit(int count, vec3 from, vec3 to);
    void advance(float dt);

    std::string preset_name_ = "smoke_trail";
    int variant_ = 0;
    std::optional<ParticleKind> kind_;
    ParticlePreset preset_;
    Random random_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emit_time_ = 0;     // seconds since play()
    float rate_debt_ = 0;     // fractional particles owed by the rate
    float distance_debt_ = 0; // fractional particles owed by the distance moved
    std::optional<vec3> last_position_;
};

}  // namespace ka
