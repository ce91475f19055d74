// Objects and transforms.
#include "engine/core/object.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"

namespace ka {

// ---- Transform ----

void Transform::set_local_position(vec3 p) {
    local_position_ = p;
    local_version_ = owner_.world().next_version();
}
void Transform::set_local_rotation(quat q) {
    local_rotation_ = glm::normalize(q);
    local_version_ = owner_.world().next_version();
}
void Transform::set_local_scale(vec3 s) {
    local_scale_ = s;
    local_version_ = owner_.world().next_version();
}

glm::mat4 Transform::local_matrix() const {
    // Composes translation * rotation * scale, so a point is scaled first, then rotated, then
    // moved.
    glm::mat4 m = glm::translate(glm::mat4(1), local_position_);
    m *= glm::mat4_cast(local_rotation_);
    return glm::scale(m, local_scale_);
}

glm::mat4 Transform::world_matrix() const {
    const Object* p = owner_.parent();
    return p ? p->transform.world_matrix() * local_matrix() : local_matrix();
}

vec3 Transform::position() const {
    const Object* p = owner_.parent();
    // Only the parent's matrix is applied, because an object's own rotation and scale do not move
    // its origin.
    return p ? vec3(p->transform.world_matrix() * vec4(local_position_, 1)) : local_position_;
}

quat Transform::rotation() const {
    const Object* p = owner_.parent();
    return p ? p->transform.rotation() * local_rotation_ : local_rotation_;
}

vec3 Transform::lossy_scale() const {
    const Object* p = owner_.parent();
    // A plain product per axis that ignores rotation, so it is only approximate below a rotated
    // parent with uneven scale.
    return p ? p->transform.lossy_scale() * local_scale_ : local_scale_;
}

void Transform::set_position(vec3 p) {
    const Object* parent = owner_.parent();
    // The inverse exists only while no ancestor has a zero scale on some axis.
    set_local_position(parent ? vec3(glm::inverse(parent->transform.world_matrix()) * vec4(p, 1)) : p);
}

void Transform::set_rotation(quat q) {
    const Object* parent = owner_.parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    set_local_rotation(parent ? glm::inverse(parent->transform.rotation()) * q : q);
}

void Transform::look_at(vec3 target) { set_rotation(look_rotation(target - position())); }

vec3 Transform::transform_point(vec3 local) const { return vec3(world_matrix() * vec4(local, 1)); }
vec3 Transform::inverse_transform_point(vec3 world) const {
    return vec3(glm::inverse(world_matrix()) * vec4(world, 1));
}

std::uint64_t Transform::version() const {
    // Takes the newest stamp up the chain, so moving a parent shows here without touching its
    // children: own 5 and parent 9 give 9.
    std::uint64_t v = local_version_;
    for (const Object* p = owner_.parent(); p; p = p->parent()) v = std::max(v, p->transform.local_version_);
    return v;
}

// ---- Object ----

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)), id_(world.next_object_id()) {}

Object::~Object() = default;

void Object::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    update_hierarchy_activation(parent_ ? parent_->active_in_hierarchy_ : true);
}

void Object::update_hierarchy_activation(bool parent_active) {
    const bool now = parent_active && active_self_;
    // Children depend only on this combined state, so if it stays the same the whole subtree does
    // too.
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    if (!now) ++activation_epoch_;
    // The new state is stored before the world is told, so code reached from here already reads
    // it.
    if (live_) world_.object_activation_changed(*this, now);
    // A hook above may have changed this object's own state again; children follow the current one.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // The shared copy keeps the child alive even if its hooks remove it from the list.
        auto keep = children_[i];
        keep->update_hierarchy_activation(active_in_hierarchy_);
    }
}

void Object::invalidate_transforms() { transform.local_version_ = world_.next_version(); }

void Object::set_parent(Object* new_parent, bool keep_world_pose) {
    if (new_parent == parent_) return;
    // The walk begins at new_parent itself, so making an object its own parent is refused as well.
    for (Object* p = new_parent; p; p = p->parent_)
        if (p == this) return;  // refusing a cycle
    // The world pose has to be read before parent_ changes, because these getters go through the
    // current parent.
    const vec3 world_pos = transform.position();
    const quat world_rot = transform.rotation();
    const vec3 world_scale = transform.lossy_scale();

    std::shared_ptr<Object> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        // This copy holds the object alive while it is in neither the old list nor the new one.
        self = *it;
        siblings.erase(it);
    } else {
        self = world_.take_root(*this);
    }
    parent_ = new_parent;
    if (new_parent) new_parent->children_.push_back(self);
    else world_.add_root(self);

    if (keep_world_pose) {
        transform.set_position(world_pos);
        transform.set_rotation(world_rot);
        const vec3 ps = new_parent ? new_parent->transform.lossy_scale() : vec3(1);
        // Divides by the parent's size and then restores its sign: world scale 2 under a parent
        // scale of -4 gives -0.5. The lower bound avoids division by zero, and a zero parent axis
        // gives 0.
        transform.set_local_scale(world_scale / glm::max(glm::abs(ps), vec3(1e-6f)) * glm::sign(ps));
    }
    // When the pose is not kept no setter has run, yet the world transform has changed with the
    // parent, so a new stamp is needed.
    invalidate_transforms();
    // Scene roots count as having an active parent.
    update_hierarchy_activation(new_parent ? new_parent->active_in_hierarchy_ : true);
}

int Object::sibling_index() const {
    const auto& list = parent_ ? parent_->children_ : world_.roots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::set_sibling_index(int index) {
    if (!parent_) {
        auto self = world_.take_root(*this);
        world_.add_root(self, index);
        return;
    }
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
    auto self = *it;
    list.erase(it);
    // The index refers to the list without this object: with three siblings, 9 is clamped to 2,
    // which is last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, self);
}

Object* Object::find(std::string_view path) const {
    const Object* current = this;
    // An empty path returns this object itself.
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        // "Panel/Button" looks for "Panel" now and leaves "Button" for the next round.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // The first match in sibling order is final: if two children share a name, the second is
        // not searched when the rest of the path fails. Inactive children match too.
        const Object* next = nullptr;
        for (const auto& c : current->children_)
            if (c->name_ == head && !c->destroy_pending_) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Object*>(current);
}

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool Object::is_descendant_of(const Object& ancestor) const {
    // Starts at the object itself, which therefore counts as its own descendant.
    for (const Object* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void Object::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    // Moving the pointer leaves the component where it is, so the reference c stays valid for the
    // call below.
    components_.push_back(std::move(component));
    world_.component_attached(c);
}

}  // namespace ka
