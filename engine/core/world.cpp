// The frame loop and the object lifecycle. The order of every phase is written in docs/frame_order.md.
#include "engine/core/world.hpp"

#include <exception>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"

namespace ka {

namespace {
// A script's fault is logged with where it happened and the frame goes on, as on a phone.
template <class F>
void guarded(Component& c, const char* hook, F&& f) {
    // Only exceptions derived from std::exception stop here; others go on to the caller.
    try {
        f();
    } catch (const std::exception& e) {
        log::error(c.object().path() + ": " + c.type_name() + "." + hook + " failed: " + e.what());
    }
}
}  // namespace

World::World(std::uint64_t seed) : random_(seed) {}

World::~World() {
    // With this flag set, tear_down() leaves out on_disable but still calls on_destroy. Systems
    // are cleared last, so those hooks can still reach them.
    tearing_down_ = true;
    for (auto& r : roots_) tear_down(*r);
    roots_.clear();
    systems_.clear();
}

// ---- the frame ----

void World::step(float real_seconds) {
    // Read each time round: a frame may change the fast-forward, and a scene change ends it at once.
    for (int nth = 1; nth <= fast_forward_; ++nth) run_frame(real_seconds, nth);
}

void World::run_frame(float real_seconds, int nth_of_step) {
    time_.begin_frame(real_seconds);
    // Sequences started anywhere in this frame wait from this frame's clock.
    scheduler_.set_clock(time_.frame, time_.time);
    for (auto& s : systems_) s->input(*this);
    // The hook loops skip components that have not started, so starts are flushed before each of
    // them. Otherwise a component enabled by input would miss this frame's first fixed step.
    run_pending_starts();

    fixed_accumulator_ += time_.delta;
    // A delta of 0.05 from an empty accumulator gives two steps and leaves 0.01 for the next
    // frame. The small tolerance accepts a float sum that lands just under 0.02.
    while (fixed_accumulator_ >= Time::kFixedStep - 1e-6f) {
        fixed_accumulator_ -= Time::kFixedStep;
        run_pending_starts();
        run_physics_hooks();
        for (auto& s : systems_) s->fixed_step(*this, Time::kFixedStep);
    }

    run_pending_starts();
    run_frame_hooks();
    scheduler_.tick();
    for (auto& s : systems_) s->after_sequences(*this, time_.delta);
    // The count is read again here: if a hook in frame 2 of 4 sets it to 1, this frame is drawn
    // and step() ends after it.
    if (nth_of_step >= fast_forward_)
        for (auto& s : systems_) s->render(*this);
    // Destroyed objects stay in memory until here, so pointers taken earlier in the frame remain
    // usable through the hooks and drawing.
    process_destroys();
    for (auto& s : systems_) s->end_frame(*this);
}

void World::run_physics_hooks() {
    // Walks a copy because a hook may enable components, which appends to physics_list_. Those get
    // their first call in the next pass.
    scratch_ = physics_list_;
    bool dropped = false;
    for (Component* c : scratch_) {
        // Tested for each component in turn, since an earlier hook in the same pass may have
        // switched it off or destroyed its object.
        if (!c->in_physics_list_ || !c->started_ || !c->active_and_enabled() || c->object().destroy_pending()) continue;
        c->physics_hook_is_base_ = false;
        guarded(*c, "on_physics_step", [c] { c->on_physics_step(); });
        // A call that leaves the flag set takes the component off the list, and enable_component()
        // will not add it again while the flag stands.
        if (c->physics_hook_is_base_) {
            c->in_physics_list_ = false;
            dropped = true;
        }
    }
    if (dropped) std::erase_if(physics_list_, [](Component* c) { return !c->in_physics_list_; });
}

void World::run_frame_hooks() {
    // Same scheme as the physics pass, with its own list and flag; both share scratch_, so one
    // pass must not run inside the other.
    scratch_ = frame_list_;
    bool dropped = false;
    for (Component* c : scratch_) {
        if (!c->in_frame_list_ || !c->started_ || !c->active_and_enabled() || c->object().destroy_pending()) continue;
        c->frame_hook_is_base_ = false;
        guarded(*c, "on_frame", [c] { c->on_frame(); });
        if (c->frame_hook_is_base_) {
            c->in_frame_list_ = false;
            dropped = true;
        }
    }
    if (dropped) std::erase_if(frame_list_, [](Component* c) { return !c->in_frame_list_; });
}

void World::run_pending_starts() {
    while (!pending_starts_.empty()) {
        std::vector<Component*> batch;
        // The swap lets on_start queue further components without disturbing this walk; the outer
        // loop picks them up in the same call.
        batch.swap(pending_starts_);
        for (Component* c : batch) {
            // Cleared even if the start is then skipped, so that a component that is inactive now
            // can be queued again when it is next enabled.
            c->start_queued_ = false;
            if (c->started_ || !c->active_and_enabled() || c->object().destroy_pending()) continue;
            // Set before the call, so an on_start that throws is not tried again.
            c->started_ = true;
            guarded(*c, "on_start", [c] { c->on_start(); });
        }
    }
}

template <class F>
void World::for_each_live_component(F&& f) {
    // Components are collected first and called afterwards, so hooks may change the tree. Pushing
    // in reverse makes the stack pop in hierarchy order, and skipping an inactive object skips
    // everything below it.
    std::vector<Component*> all;
    std::vector<Object*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (!o->live_ || !o->active_in_hierarchy_ || o->destroy_pending_) continue;
        for (auto& c : o->components_)
            if (c->created_ && c->enabled_) all.push_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (Component* c : all) f(*c);
}

void World::app_pause(bool paused) {
    for_each_live_component([paused](Component& c) { guarded(c, "on_app_pause", [&] { c.on_app_pause(paused); }); });
}

void World::app_quit() {
    for_each_live_component([](Component& c) { guarded(c, "on_app_quit", [&] { c.on_app_quit(); }); });
}

// ---- objects ----

Object& World::create(std::string name, Object* parent) {
    auto o = std::make_shared<Object>(*this, std::move(name));
    Object& ref = *o;
    if (parent) {
        ref.parent_ = parent;
        // The parent's list owns the child; parent_ is only a raw pointer back. The object is not
        // live yet, so no hook runs here.
        parent->children_.push_back(o);
        ref.active_in_hierarchy_ = parent->active_in_hierarchy_;
    } else {
        roots_.push_back(o);
        ref.active_in_hierarchy_ = true;
    }
    return ref;
}

void World::bring_to_life(Object& root) { make_live(root); }

void World::make_live(Object& o) {
    if (o.destroy_pending_) return;
    if (!o.live_) {
        // Set before the hooks, so a component that on_create adds to this object gets its own
        // hooks at once through component_attached().
        o.live_ = true;
        if (o.active_in_hierarchy_) object_activation_changed(o, true);
    }
    // Objects already live are still walked, which lets a second call reach children added since.
    // The index and the extra reference cope with hooks that change the child list.
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        auto keep = o.children_[i];
        make_live(*keep);
    }
}

// Finishes one component before the next: the first one's on_enable runs before the second one's
// on_create. on_create runs once in a component's life, at its first activation.
void World::object_activation_changed(Object& o, bool now_active) {
    // Index loop: a hook may add components to its own object.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (now_active) {
            if (!o.active_in_hierarchy_) return;  // a hook switched the object off again
            if (!c.created_) {
                c.created_ = true;
                guarded(c, "on_create", [&c] { c.on_create(); });
            }
            if (c.enabled_ && o.active_in_hierarchy_) enable_component(c);
        } else if (c.created_ && c.enabled_) {
            disable_component(c);
        }
    }
}

void World::component_attached(Component& c) {
    c.serial_ = next_component_serial();
    Object& o = c.object();
    // On an object that is not live or not active the hooks wait for the activation walk.
    if (o.live_ && o.active_in_hierarchy_ && !o.destroy_pending_) {
        c.created_ = true;
        guarded(c, "on_create", [&c] { c.on_create(); });
        if (c.enabled_ && o.active_in_hierarchy_) enable_component(c);
    }
}

void World::component_enabled_changed(Component& c, bool enabled) {
    Object& o = c.object();
    // Before creation a change needs no hook, because the activation walk reads enabled_ itself.
    if (!o.live_ || !o.active_in_hierarchy_ || !c.created_) return;
    if (enabled) enable_component(c);
    else disable_component(c);
}

void World::enable_component(Component& c) {
    // A component added by another's on_create is enabled when attached; the activation walk that
    // reaches it afterwards must not enable it a second time.
    if (c.live_enabled_) return;
    c.live_enabled_ = true;
    // Disabling leaves a component in its lists and the loops skip it there, so this flag prevents
    // a second entry when it is enabled again.
    if (!c.in_frame_list_ && !c.frame_hook_is_base_) {
        c.in_frame_list_ = true;
        frame_list_.push_back(&c);
    }
    if (!c.in_physics_list_ && !c.physics_hook_is_base_) {
        c.in_physics_list_ = true;
        physics_list_.push_back(&c);
    }
    guarded(c, "on_enable", [&c] { c.on_enable(); });
    if (!c.started_ && !c.start_queued_) queue_start(c);
}

void World::disable_component(Component& c) {
    if (!c.live_enabled_) return;
    c.live_enabled_ = false;
    guarded(c, "on_disable", [&c] { c.on_disable(); });
}

void World::queue_start(Component& c) {
    c.start_queued_ = true;
    pending_starts_.push_back(&c);
}

void World::destroy(Object& object) {
    if (object.destroy_pending_) return;
    // The whole subtree is marked now so its hooks stop, but only the top object is queued,
    // because tear_down() reaches the children from there.
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroy_pending_ = true;
        for (auto& c : o->children_) stack.push_back(c.get());
    }
    pending_destroys_.push_back(object.weak());
}

void World::process_destroys() {
    while (!pending_destroys_.empty()) {
        std::vector<std::weak_ptr<Object>> batch;
        // Hooks run by tear_down() may destroy more objects; they form the next batch and go in
        // the same call.
        batch.swap(pending_destroys_);
        for (auto& w : batch) {
            auto o = w.lock();
            if (!o) continue;
            tear_down(*o);
            if (Object* p = o->parent_) {
                std::erase_if(p->children_, [&](const auto& c) { return c.get() == o.get(); });
                o->parent_ = nullptr;
            } else {
                remove_root(*o);
            }
        }
    }
}

// Order matters: the object's own on_disable, then its children completely, then its own
// on_destroy, so a parent outlives its children. Raising the epoch ends the sequences it owns.
void World::tear_down(Object& o) {
    if (o.live_ && o.active_in_hierarchy_) {
        o.active_in_hierarchy_ = false;
        ++o.activation_epoch_;
        if (!tearing_down_) object_activation_changed(o, false);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        auto keep = o.children_[i];
        keep->destroy_pending_ = true;
        tear_down(*keep);
    }
    for (auto& c : o.components_) {
        // Only a component that had on_create gets on_destroy. Forgetting comes after the hook, so
        // anything the hook queued is removed too.
        if (c->created_) guarded(*c, "on_destroy", [&c] { c->on_destroy(); });
        forget_component(*c);
    }
    o.live_ = false;
}

// The lists hold raw pointers, so each must let go of the component before it is freed. The flags
// save searching lists it is not in.
void World::forget_component(Component& c) {
    if (c.in_frame_list_) {
        c.in_frame_list_ = false;
        std::erase(frame_list_, &c);
    }
    if (c.in_physics_list_) {
        c.in_physics_list_ = false;
        std::erase(physics_list_, &c);
    }
    if (c.start_queued_) {
        c.start_queued_ = false;
        std::erase(pending_starts_, &c);
    }
    std::erase(scratch_, &c);
    scheduler_.stop_component(c.serial_);
}

void World::keep_across_scenes(Object& object) {
    Object* root = &object;
    while (root->parent_) root = root->parent_;
    // The mark sits on the root, so keeping a child keeps its entire tree.
    root->persistent_ = true;
}

bool World::is_persistent(const Object& object) const {
    const Object* root = &object;
    while (root->parent_) root = root->parent_;
    return root->persistent_;
}

void World::unload_scene_objects() {
    fast_forward_ = 1;  // the next scene never starts fast-forwarded
    for (auto& s : systems_) s->scene_unloading(*this);
    // The copied references hold every root in memory until this function returns, while
    // process_destroys() removes them from roots_.
    const auto snapshot = roots_;
    for (const auto& r : snapshot)
        if (!r->persistent_) destroy(*r);
    process_destroys();
}

void World::remove_root(Object& o) {
    std::erase_if(roots_, [&](const auto& r) { return r.get() == &o; });
}

void World::add_root(std::shared_ptr<Object> o, int index) {
    // The default of -1 or an index past the end appends.
    if (index < 0 || index > static_cast<int>(roots_.size())) roots_.push_back(std::move(o));
    else roots_.insert(roots_.begin() + index, std::move(o));
}

std::shared_ptr<Object> World::take_root(Object& o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &o; });
    if (it == roots_.end()) return nullptr;
    // Copied before the erase, which could otherwise drop the last reference.
    auto self = *it;
    roots_.erase(it);
    return self;
}

Object* World::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() != head || r->destroy_pending()) continue;
        if (slash == std::string_view::npos) return r.get();
        // If the rest of the path is not under this root, a later root of the same name is tried.
        // Inactive roots match as well.
        if (Object* found = r->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Active objects in hierarchy order (each before its children, roots and siblings in order) until the
// visitor returns true.
template <class Visit>
void World::visit_active(Visit&& visit) const {
    std::vector<Object*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (!o->active_in_hierarchy() || o->destroy_pending()) continue;
        if (visit(*o)) return;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
}

Object* World::find_with_tag(std::string_view tag) const {
    Object* first = nullptr;
    visit_active([&](Object& o) {
        if (o.tag() == tag) first = &o;
        // Returning true on the first match ends the walk.
        return first != nullptr;
    });
    return first;
}

std::vector<Object*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    visit_active([&](Object& o) {
        if (o.tag() == tag) out.push_back(&o);
        return false;
    });
    return out;
}

}  // namespace ka
