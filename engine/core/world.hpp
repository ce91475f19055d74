// The engine context: objects, the frame loop, time, random, timed sequences, systems and services.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/sequence.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"

namespace ka {

class Component;

class World {
public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    // Game time not yet spent on fixed steps; a replayed race starts with the remainder its recording had.
    float fixed_remainder() const { return fixed_accumulator_; }
    void set_fixed_remainder(float seconds) { fixed_accumulator_ = seconds; }
    Scheduler& scheduler() { return scheduler_; }

    // Runs one shown frame: fast_forward() whole frames of the given wall-clock length, drawing the
    // last one only (docs/frame_order.md).
    void step(float real_seconds);
    // Fast-forward without a time scale: each frame keeps its game time, there are just more of them
    // per shown frame, so what happens is exactly what would have happened at normal speed. A scene
    // change puts it back to 1.
    static constexpr int kMaxFastForward = 8;
    int fast_forward() const { return fast_forward_; }
    void set_fast_forward(int frames_per_step) { fast_forward_ = std::clamp(frames_per_step, 1, kMaxFastForward); }
    // Calls on_app_pause / on_app_quit on every live component.
    void app_pause(bool paused);
    void app_quit();

    // Objects. New objects are built inactive-to-scripts until bring_to_life() runs their hooks.
    Object& create(std::string name, Object* parent = nullptr);
    // Runs on_create then on_enable of every active component under root, in tree order.
    void bring_to_life(Object& root);
    // Deferred to the end of the frame; the object and its children stop getting hooks at once.
    void destroy(Object& object);
    // Keeps a root object across scene changes.
    void keep_across_scenes(Object& object);
    bool is_persistent(const Object& object) const;
    // Tears down every non-persistent root now (scene change).
    void unload_scene_objects();

    const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }
    // "Canvas/Panel/Button" from the roots; the first match in root order.
    Object* find(std::string_view path) const;
    Object* find_with_tag(std::string_view tag) const;
    std::vector<Object*> find_all_with_tag(std::string_view tag) const;
    template <class T>
    T* find_component() const {
        for (const auto& r : roots_)
            if (auto* t = r->get_in_children<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_components() const {
        std::vector<T*> out;
        for (const auto& r : roots_) {
            auto more = r->get_all_in_children<T>();
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }

    // Systems take part in the frame; the world owns them.
    template <class T>
    T& add_system(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        std::stable_sort(systems_.begin(), systems_.end(),
                         [](const auto& a, const auto& b) { return a->order() < b->order(); });
        return ref;
    }
    template <class T>
    T* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Services are owned elsewhere (the app or a test) and looked up by type.
    template <class T>
    void set_service(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& require() const;

    std::uint64_t activation_epoch(const Object& o) const { return o.activation_epoch_; }
    std::uint64_t next_version() { return ++version_counter_; }
    std::uint64_t next_object_id() { return ++object_counter_; }
    std::uint64_t next_component_serial() { return ++component_counter_; }

    // Hooks for Object and Component: not for game code.
    void object_activation_changed(Object& o, bool now_active);
    void component_attached(Component& c);
    void component_enabled_changed(Component& c, bool enabled);
    void remove_root(Object& o);
    void add_root(std::shared_ptr<Object> o, int index = -1);
    std::shared_ptr<Object> take_root(Object& o);

private:
    template <class Visit>
    void visit_active(Visit&& visit) const;
    void make_live(Object& o);
    void enable_component(Component& c);
    void disable_component(Component& c);
    void queue_start(Component& c);
    void run_pending_starts();
    // One frame of a step; the render phase only in its last.
    void run_frame(float real_seconds, int nth_of_step);
    void run_physics_hooks();
    void run_frame_hooks();
    void process_destroys();
    void tear_down(Object& o);
    void forget_component(Component& c);
    template <class F>
    void for_each_live_component(F&& f);

    Time time_;
    Random random_;
    Scheduler scheduler_;
    float fixed_accumulator_ = 0;
    int fast_forward_ = 1;
    std::vector<std::shared_ptr<Object>> roots_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, void*> services_;
    std::vector<Component*> frame_list_;
    std::vector<Component*> physics_list_;
    std::vector<Component*> pending_starts_;
    std::vector<std::weak_ptr<Object>> pending_destroys_;
    std::vector<Component*> scratch_;
    std::uint64_t version_counter_ = 0;
    std::uint64_t object_counter_ = 0;
    std::uint64_t component_counter_ = 0;
    bool tearing_down_ = false;
};

}  // namespace ka

#include <stdexcept>
#include <typeinfo>

template <class T>
T& ka::World::require() const {
    T* s = service<T>();
    if (!s) throw std::logic_error(std::string("engine service missing: ") + typeid(T).name());
    return *s;
}
