// Objects: name, tag, activation, hierarchy, transform and components.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace ka {

class Component;
class World;
class Object;

// Position, rotation and scale relative to the parent, with world-space views.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    vec3 local_position() const { return local_position_; }
    quat local_rotation() const { return local_rotation_; }
    vec3 local_scale() const { return local_scale_; }
    void set_local_position(vec3 p);
    void set_local_rotation(quat q);
    void set_local_scale(vec3 s);
    vec3 local_euler() const { return to_euler_degrees(local_rotation_); }
    void set_local_euler(vec3 degrees) { set_local_rotation(euler_degrees(degrees)); }

    vec3 position() const;
    quat rotation() const;
    vec3 lossy_scale() const;
    void set_position(vec3 p);
    void set_rotation(quat q);
    vec3 euler() const { return to_euler_degrees(rotation()); }
    void set_euler(vec3 degrees) { set_rotation(euler_degrees(degrees)); }

    vec3 forward() const { return rotation() * kForward; }
    vec3 right() const { return rotation() * kRight; }
    vec3 up() const { return rotation() * kUp; }
    void look_at(vec3 target);
    void translate(vec3 world_offset) { set_position(position() + world_offset); }
    void rotate(vec3 local_euler_degrees) { set_local_rotation(local_rotation_ * euler_degrees(local_euler_degrees)); }

    glm::mat4 local_matrix() const;
    glm::mat4 world_matrix() const;
    vec3 transform_point(vec3 local) const;
    vec3 inverse_transform_point(vec3 world) const;

    // Bumped on every change of this transform or an ancestor's; bridges use it to see motion.
    std::uint64_t version() const;

private:
    friend class Object;
    Object& owner_;
    vec3 local_position_{0};
    quat local_rotation_{1, 0, 0, 0};
    vec3 local_scale_{1};
    std::uint64_t local_version_ = 0;
};

class Object : public std::enable_shared_from_this<Object> {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    // A serial number unique within the run.
    std::uint64_t id() const { return id_; }

    Transform transform{*this};

    // Activation: the object's own flag, and whether it and all its ancestors are active.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);
    bool destroy_pending() const { return destroy_pending_; }

    // Hierarchy. Children are ordered; the sibling index is the position among them.
    Object* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    Object* child(std::size_t i) const { return children_.at(i).get(); }
    // Moves the object under a new parent (nullptr: the scene root); keeps the world pose unless told not to.
    void set_parent(Object* parent, bool keep_world_pose = true);
    int sibling_index() const;
    void set_sibling_index(int index);
    // Finds a descendant by a slash-separated path of names ("Panel/Button").
    Object* find(std::string_view path) const;
    // "Root/Child/Grandchild" from the scene root.
    std::string path() const;
    bool is_descendant_of(const Object& ancestor) const;

    // Components, in the order they were added.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_all() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* get_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_all_in_children(bool include_inactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void attach(std::unique_ptr<Component> component);

    std::weak_ptr<Object> weak() { return weak_from_this(); }

private:
    friend class World;
    friend class Transform;
    void update_hierarchy_activation(bool parent_active);
    void invalidate_transforms();

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::uint64_t id_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    // Set once the world has run on_create for this object's components (it is "live").
    bool live_ = false;
    bool destroy_pending_ = false;
    bool persistent_ = false;
    Object* parent_ = nullptr;
    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Counts deactivations; timed sequences started before the last one are over.
    std::uint64_t activation_epoch_ = 0;
    std::uint64_t hierarchy_version_ = 0;
};

// A weak reference to an object that may be destroyed while the reference is held.
template <class T = Object>
class Handle {
public:
    Handle() = default;
    Handle(T* target)  // NOLINT: implicit on purpose, handles are taken from plain pointers
    {
        if (target) {
            if constexpr (std::is_same_v<T, Object>) object_ = target;
            else object_ = &target->object();
            owner_ = object_->weak();
            ptr_ = target;
        }
    }
    // Objects live and die on the game's thread, so a reference that has not expired is safe to use
    // for the rest of the call; checking it costs no reference count traffic, which matters at a few
    // hundred look-ups a frame.
    T* get() const { return !owner_.expired() && !object_->destroy_pending() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::weak_ptr<Object> owner_;
    Object* object_ = nullptr;
    T* ptr_ = nullptr;
};

template <class T>
T* Object::get_in_children(bool include_inactive) const {
    if (auto* t = get<T>()) return t;
    for (const auto& child : children_) {
        if (!include_inactive && !child->active_self()) continue;
        if (auto* t = child->get_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::get_all_in_children(bool include_inactive) const {
    std::vector<T*> out = get_all<T>();
    for (const auto& child : children_) {
        if (!include_inactive && !child->active_self()) continue;
        auto more = child->get_all_in_children<T>(include_inactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

}  // namespace ka
