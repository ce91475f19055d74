// Components and scripts: the lifecycle hooks the world calls, in the order docs/frame_order.md gives.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/binding.hpp"
#include "engine/core/contact.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/sequence.hpp"
#include "engine/core/time.hpp"

namespace ka {

class World;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The class name the documents use ("Gamemanager", "BoxCollider").
    virtual std::string type_name() const = 0;
    // Scene fields and public operations, declared once.
    virtual void bind(Binding&) {}

    // Lifecycle hooks.
    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void on_start() {}
    virtual void on_frame();
    virtual void on_physics_step();
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_contact_begin(const Contact&) {}
    virtual void on_contact_stay(const Contact&) {}
    virtual void on_contact_end(const Contact&) {}
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_app_pause(bool) {}
    virtual void on_app_quit() {}
    // Called after the component was copied from a template, with fields already copied.
    virtual void on_copied(const Component& /*from*/) {}

    Object& object() const { return *object_; }
    Transform& transform() const { return object_->transform; }
    World& world() const { return object_->world(); }
    const Time& time() const;
    Random& random() const;
    std::uint64_t serial() const { return serial_; }

    // A disabled component gets no hooks but keeps its sequences running.
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool active_and_enabled() const { return enabled_ && object_ && object_->active_in_hierarchy(); }
    bool created() const { return created_; }
    bool started() const { return started_; }

    // Timed sequences, owned by this component's object.
    void start(Sequence sequence);
    void invoke_after(float seconds, std::function<void()> fn);
    void stop_all_sequences();

private:
    friend class World;
    friend class Object;
    Object* object_ = nullptr;
    std::uint64_t serial_ = 0;  // given by the world when attached
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool start_queued_ = false;
    bool live_enabled_ = false;  // on_enable ran and on_disable has not yet
    bool in_frame_list_ = false;
    bool in_physics_list_ = false;
    // Set by the base hooks, so the world can drop components that do not override them.
    bool frame_hook_is_base_ = false;
    bool physics_hook_is_base_ = false;
};

template <class T>
    requires std::is_base_of_v<Component, T>
void Binding::field(std::string_view name, T*& v) {
    component_field(name, ComponentSlot{
                              [&v]() -> Object* { return v ? &v->object() : nullptr; },
                              [&v](Object* o) {
                                  if (!o) {
                                      v = nullptr;
                                      return true;
                                  }
                                  v = o->get<T>();
                                  return v != nullptr;
                              },
                              typeid(T).name()});
}

template <class T>
    requires std::is_base_of_v<Component, T>
void Binding::field(std::string_view name, std::vector<T*>& v) {
    component_list_field(
        name,
        [&v]() {
            std::vector<Object*> out;
            for (T* t : v) out.push_back(t ? &t->object() : nullptr);
            return out;
        },
        [&v](const std::vector<Object*>& objects) {
            std::vector<T*> out;
            for (Object* o : objects) {
                T* t = o ? o->get<T>() : nullptr;
                if (o && !t) return false;
                out.push_back(t);
            }
            v = std::move(out);
            return true;
        },
        typeid(T).name());
}

}  // namespace ka
