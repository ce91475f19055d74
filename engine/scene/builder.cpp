// Building object trees from documents and from live templates.
#include "engine/scene/builder.hpp"

#include <unordered_map>

#include "engine/core/log.hpp"

namespace ka {

namespace {
// Turns JSON entries and live templates into object trees in the world. Scenes and prefabs share
// one path: build_object creates an object, apply_object_keys fills it and calls back for its
// children, and each prefab instance gets its own scope for references. References wait in the
// scope's reader until the tree stands, because a path may name an object built later. Cloning
// makes the bare tree first and then carries the fields over by object id. In each case
// bring_to_life comes last, after references are resolved and any pose is set.
constexpr int kMaxPrefabDepth = 16;  // a prefab that contains itself is a content error, not a hang
// A prefab holding several copies of itself grows by powers; children nested without end would use up
// the stack. Both are far beyond any real scene (a race map with its 40 racers is a few thousand).
constexpr std::size_t kMaxObjectsPerLoad = 100000;
// Compared with report.nesting, which keeps counting through prefabs, while the prefab limit
// counts only steps from one prefab into another.
constexpr int kMaxNesting = 200;

// A single number fills all three parts, so 2 gives (2, 2, 2). On false, out may be partly
// written, and the caller must not use it.
bool read_vec3(const Json& j, vec3& out) {
    if (j.is_number()) {
        out = vec3(j.get<float>());
        return true;
    }
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace

// Where a set of references is resolved: the scene, or one prefab instance.
struct SceneBuilder::Scope {
    Object* prefab_root = nullptr;  // null for the scene scope
    std::vector<Object*>* scene_roots = nullptr;
    // Holds the references read in this scope until resolve_references looks them up through this
    // scope's find.
    FieldReader reader;
    explicit Scope(PrefabExists exists) : reader(std::move(exists)) {}
    // A path from the prefab root, or from the roots being built and then the whole world.
    std::optional<Object*> find(const World& world, const std::string& path) const;
};

// Builds all entries, resolves references, checks required fields and only then brings the roots
// to life. Errors are gathered on the way instead of stopping at the first, but a single one, even
// an unknown key, means that no object of the scene is kept.
LoadReport SceneBuilder::build_scene(const Json& document, const std::string& document_name) {
    LoadReport report;
    report.document = document_name;
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        report.errors.push_back(document_name + ": a scene document needs an \"objects\" list");
        return report;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects" && it.key() != "name")
            report.errors.push_back(document_name + ": unknown scene key \"" + it.key() + "\"");

    std::vector<std::unique_ptr<Scope>> scopes;
    Scope& scene = new_scope(scopes);
    // Points at the list itself, which is still empty here, so find sees the roots added by the
    // loop below.
    scene.scene_roots = &report.roots;
    for (const auto& entry : document["objects"])
        if (Object* o = build_object(entry, nullptr, scene, report, scopes, 0)) report.roots.push_back(o);

    // Must come before check_required, since reference fields are filled only here and would
    // otherwise count as unset.
    resolve_references(scopes, report);
    for (Object* r : report.roots) check_required(*r, report);
    if (!report.ok()) {
        // A scene with load errors never comes to life: its scripts would meet what is missing.
        for (Object* r : report.roots) world_.destroy(*r);
        report.roots.clear();
        return report;
    }
    // Runs after the whole scene is built and wired, so a script that wakes up early finds the
    // other roots in place.
    for (Object* r : report.roots) world_.bring_to_life(*r);
    return report;
}

// Returns the new object, or nullptr with the reason in the report. An entry with a prefab key
// builds that prefab's document first and then applies its own keys on top; any other entry
// creates one object. The depth grows only on the step into a prefab and is handed to children
// unchanged.
Object* SceneBuilder::build_object(const Json& entry, Object* parent, Scope& scope, LoadReport& report,
                                   std::vector<std::unique_ptr<Scope>>& scopes, int depth) {
    if (!entry.is_object()) {
        report.errors.push_back(report.document + ": an object entry must be a JSON object");
        return nullptr;
    }
    // A scene entry has depth 0 and the prefab it names has depth 1, so sixteen prefabs inside one
    // another are built and the seventeenth is refused.
    if (depth > kMaxPrefabDepth) {
        report.errors.push_back(report.document + ": prefabs nested too deeply (a prefab containing itself?)");
        return nullptr;
    }
    if (report.objects_built >= kMaxObjectsPerLoad) {
        // The count goes past the limit here, so only the first refused object, at exactly 100000,
        // adds an error; the ones after it are dropped without flooding the report.
        if (report.objects_built++ == kMaxObjectsPerLoad)
            report.errors.push_back(report.document + ": more than " + std::to_string(kMaxObjectsPerLoad) +
                                    " objects in one load (a prefab holding copies of itself?)");
        return nullptr;
    }
    if (entry.contains("prefab")) {
        const Json& p = entry["prefab"];
        // A prefab value that is not a string ends in the same error as an unknown name, and
        // dump() shows it as written.
        const Json* doc = p.is_string() ? content_.prefab(p.get<std::string>()) : nullptr;
        if (!doc) {
            report.errors.push_back(report.document + ": no prefab " + p.dump());
            return nullptr;
        }
        // A scope of its own makes paths inside the prefab start at the root of this instance,
        // even when the same prefab appears several times.
        Scope& ps = new_scope(scopes);
        const std::string outer = report.document;
        // Errors found while the prefab is built name the prefab's file. The outer name is put
        // back before the null check, so it is right on both ways out.
        report.document = "prefabs/" + p.get<std::string>() + ".json";
        Object* o = build_object(*doc, parent, ps, report, scopes, depth + 1);
        report.document = outer;
        if (!o) return nullptr;
        // Can be set this late because nothing looks up a path before resolve_references.
        ps.prefab_root = o;
        // The instance's own keys override the prefab root; its references live in the outer scope.
        apply_object_keys(*o, entry, scope, report, true, scopes, depth);
        return o;
    }
    const std::string name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
    // The object is still built, so that mistakes in its other keys and its children are reported
    // by the same load.
    if (name.empty()) report.errors.push_back(report.document + ": an object without a name");
    ++report.objects_built;
    Object& o = world_.create(name, parent);
    apply_object_keys(o, entry, scope, report, false, scopes, depth);
    return &o;
}

// Applies one entry to an existing object, reporting bad values and going on with the next key.
// nlohmann::json keeps keys sorted by name, so children are built before components are attached,
// whatever order the document has them in. For a prefab instance the object already has the
// prefab's content, and children listed here are added to it.
void SceneBuilder::apply_object_keys(Object& o, const Json& entry, Scope& scope, LoadReport& report,
                                     bool is_prefab_instance, std::vector<std::unique_ptr<Scope>>& scopes, int depth) {
    // Worked out when an error is written, so it uses the document and object path of that moment.
    auto where = [&] { return report.document + ": " + o.path(); };
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "name") {
            if (v.is_string()) o.set_name(v.get<std::string>());
            else report.errors.push_back(where() + ": name must be a string");
        } else if (key == "tag") {
            if (v.is_string()) o.set_tag(v.get<std::string>());
            else report.errors.push_back(where() + ": tag must be a string");
        } else if (key == "active") {
            if (v.is_boolean()) o.set_active(v.get<bool>());
            else report.errors.push_back(where() + ": active must be true or false");
        } else if (key == "position" || key == "rotation" || key == "scale") {
            vec3 value;
            // Only scale may be a single number: "scale": 2 is taken as (2, 2, 2), while
            // "position": 2 is an error.
            if (!read_vec3(v, value) || (key != "scale" && v.is_number())) {
                report.errors.push_back(where() + ": " + key + " must be [x, y, z]");
                continue;
            }
            if (key == "position") o.transform.set_local_position(value);
            else if (key == "rotation") o.transform.set_local_euler(value);
            else o.transform.set_local_scale(value);
        } else if (key == "components") {
            if (!v.is_array()) {
                report.errors.push_back(where() + ": components must be a list");
                continue;
            }
            std::vector<bool> overridden(o.components().size(), false);
            for (const auto& c : v) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    report.errors.push_back(where() + ": a component entry needs a \"type\"");
                    continue;
                }
                const std::string type = c["type"].get<std::string>();
                Component* target = nullptr;
                if (is_prefab_instance) {
                    for (std::size_t i = 0; i < o.components().size(); ++i)
                        if (!overridden[i] && o.components()[i]->type_name() == type) {
                            overridden[i] = true;
                            target = o.components()[i].get();
                            break;
                        }
                }
                if (!target) {
                    auto made = registry_.create(type);
                    if (!made) {
                        report.errors.push_back(where() + ": unknown component type \"" + type + "\"");
                        continue;
                    }
                    // The pointer is taken before ownership moves to the object, because made is
                    // empty afterwards.
                    target = made.get();
                    o.attach(std::move(made));
                }
                // The component must be attached by now, as the reader asks it for its object's
                // path. Plain values are set at once; references only join the scope's waiting
                // list.
                scope.reader.read(*target, c);
                for (const auto& e : scope.reader.errors())
                    report.errors.push_back(where() + ": " + type + "." + e.field + ": " + e.message);
                // The reader serves the whole scope, so errors left in it would be reported again
                // for the next component.
                scope.reader.clear_errors();
            }
        } else if (key == "children") {
            if (!v.is_array()) {
                report.errors.push_back(where() + ": children must be a list");
                continue;
            }
            // Children of a root are level 1. With 200 levels open the next children list is
            // refused, and the rest of the object is still applied.
            if (report.nesting >= kMaxNesting) {
                report.errors.push_back(where() + ": children nested more than " + std::to_string(kMaxNesting) +
                                        " levels deep");
                continue;
            }
            ++report.nesting;
            for (const auto& child : v) build_object(child, &o, scope, report, scopes, depth);
            // Going back down keeps siblings on the same level, so the count measures depth and
            // not the number of lists.
            --report.nesting;
        } else if (key == "prefab" && is_prefab_instance) {
            continue;
        } else {
            // A misspelt key such as "postion" is therefore an error and not a setting that
            // quietly does nothing.
            report.errors.push_back(where() + ": unknown object key \"" + key + "\"");
        }
    }
}

// Wraps the name in a small entry so that a prefab made at run time takes the same path as one in
// a scene. That entry has no other keys, so the outer scope has no references of its own. Errors
// are left in the report for the caller to judge.
Object* SceneBuilder::build_prefab_tree(const PrefabRef& prefab, Object* parent, LoadReport& report) {
    std::vector<std::unique_ptr<Scope>> scopes;
    Scope& outer = new_scope(scopes);
    Object* o = build_object(Json{{"prefab", prefab.name}}, parent, outer, report, scopes, 0);
    resolve_references(scopes, report);
    return o;
}

// Scopes are held by pointer because callers keep references to them while nested prefabs add
// more; growing a vector of plain Scope values would leave those references dangling.
SceneBuilder::Scope& SceneBuilder::new_scope(std::vector<std::unique_ptr<Scope>>& scopes) {
    scopes.push_back(std::make_unique<Scope>([this](const std::string& n) { return content_.prefab_exists(n); }));
    return *scopes.back();
}

std::optional<Object*> SceneBuilder::Scope::find(const World& world, const std::string& path) const {
    if (prefab_root) {
        // In a prefab scope the search stays inside the instance: an empty path or "." is its
        // root, and a path not found there is not tried in the world.
        if (path.empty() || path == ".") return prefab_root;
        if (Object* o = prefab_root->find(path)) return o;
        return std::nullopt;
    }
    // For "track/gate/light" the head is "track" and the rest is "gate/light". Without a slash,
    // substr takes the whole path as the head.
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    if (scene_roots)
        for (Object* r : *scene_roots) {
            if (r->name() != head) continue;
            if (slash == std::string::npos) return r;
            // Roots may share a name, so when the rest is missing under this one the search goes
            // on to the next.
            if (Object* o = r->find(path.substr(slash + 1))) return o;
        }
    // Comes after the roots being built, so a new scene's own object is preferred to one of the
    // same path already in the world.
    if (Object* o = world.find(path)) return o;
    return std::nullopt;
}

void SceneBuilder::check_required(Object& root, LoadReport& report) {
    // An explicit stack takes the place of recursion, so a deep tree does not use up the call
    // stack.
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components())
            for (const auto& f : unset_required_fields(*c))
                report.errors.push_back(report.document + ": " + o->path() + ": " + c->type_name() + "." + f +
                                        ": a required reference is not set");
        for (const auto& child : o->children()) stack.push_back(child.get());
    }
}

// Must run once the tree is complete. Each scope resolves its own references, so "." means a
// different object in each prefab instance. One failure does not stop the others.
void SceneBuilder::resolve_references(std::vector<std::unique_ptr<Scope>>& scopes, LoadReport& report) {
    for (auto& s : scopes) {
        Scope& scope = *s;
        scope.reader.resolve([&scope, this](const Json& ref) -> std::optional<Object*> {
            // Documents name objects by path; the {"$id": ...} form is understood only by
            // clone_posed.
            if (!ref.is_string()) return std::nullopt;
            return scope.find(world_, ref.get<std::string>());
        });
        for (const auto& e : scope.reader.errors()) report.errors.push_back(report.document + ": " + e.field + ": " + e.message);
        scope.reader.clear_errors();
    }
}

Object* SceneBuilder::instantiate_posed(const PrefabRef& prefab, Object* parent, const std::optional<Pose>& pose) {
    LoadReport report;
    report.document = "prefabs/" + prefab.name + ".json";
    Object* o = build_prefab_tree(prefab, parent, report);
    for (const auto& e : report.errors) log::error(e);
    // A tree that was built with errors is destroyed before it comes to life, so the caller gets a
    // whole instance or nullptr.
    if (o && !report.ok()) {
        world_.destroy(*o);
        return nullptr;
    }
    if (!o) return nullptr;
    // Set before bring_to_life, so scripts start at the final place. Without a pose the transform
    // from the prefab document stays.
    if (pose) {
        o->transform.set_position(pose->position);
        o->transform.set_rotation(pose->rotation);
    }
    world_.bring_to_life(*o);
    return o;
}

Object* SceneBuilder::instantiate(const PrefabRef& prefab, vec3 position, quat rotation, Object* parent) {
    return instantiate_posed(prefab, parent, Pose{position, rotation});
}

Object* SceneBuilder::instantiate(const PrefabRef& prefab, Object* parent) {
    return instantiate_posed(prefab, parent, std::nullopt);
}
namespace {
// First half of a clone: makes the objects and default components, and notes which copy belongs to
// which source. Field values wait until the map is complete, since a field may refer to any object
// in the tree. made hands the new root back to the first caller; the recursive calls ignore it.
void copy_tree(World& world, const ComponentRegistry& registry, const Object& src, Object* parent,
               std::unordered_map<std::uint64_t, Object*>& map,
               std::vector<std::pair<Component*, Component*>>& pairs, Object*& made) {
    Object& o = world.create(src.name(), parent);
    made = &o;
    map[src.id()] = &o;
    o.set_tag(src.tag());
    o.set_active(src.active_self());
    o.transform.set_local_position(src.transform.local_position());
    o.transform.set_local_rotation(src.transform.local_rotation());
    o.transform.set_local_scale(src.transform.local_scale());
    for (const auto& c : src.components()) {
        auto copy = registry.create(c->type_name());
        if (!copy) {
            log::error("cannot copy " + src.path() + ": component " + c->type_name() + " is not registered");
            // Only this component is left out; the rest of the tree is still copied.
            continue;
        }
        // Stored before the move below, which empties copy; the component itself stays where it is
        // on the heap.
        pairs.emplace_back(c.get(), copy.get());
        o.attach(std::move(copy));
    }
    for (const auto& child : src.children()) {
        Object* unused = nullptr;
        copy_tree(world, registry, *child, &o, map, pairs, unused);
    }
}
}  // namespace

Object* SceneBuilder::clone_posed(const Object& source, Object* parent, const std::optional<Pose>& pose) {
    std::unordered_map<std::uint64_t, Object*> map;
    std::vector<std::pair<Component*, Component*>> pairs;
    Object* made = nullptr;
    copy_tree(world_, registry_, source, parent, map, pairs, made);

    // References into the template's own tree point into the copy; others stay as they were.
    std::unordered_map<std::uint64_t, Object*> outside;
    FieldReader reader([this](const std::string& n) { return content_.prefab_exists(n); });
    for (auto& [from, to] : pairs) {
        // Ids are used instead of paths because two siblings may share a name, and a path could
        // then lead to the wrong one.
        Json fields = write_fields(*from, /*by_id=*/true);
        reader.read(*to, fields);
    }
    // Ids of objects outside the copy are looked up among every live object the template can see.
    auto find_by_id = [this](std::uint64_t id) -> Object* {
        std::vector<Object*> stack;
        for (const auto& r : world_.roots()) stack.push_back(r.get());
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            if (o->id() == id) return o;
            for (const auto& c : o->children()) stack.push_back(c.get());
        }
        return nullptr;
    };
    reader.resolve([&](const Json& ref) -> std::optional<Object*> {
        if (!ref.is_object() || !ref.contains("$id")) return std::nullopt;
        const auto id = ref["$id"].get<std::uint64_t>();
        // Looked up first, so a reference from the template to its own child becomes one to the
        // copied child.
        if (auto it = map.find(id); it != map.end()) return it->second;
        if (auto it = outside.find(id); it != outside.end()) return it->second;
        Object* o = find_by_id(id);
        if (!o) return std::nullopt;
        // Remembered so that a second reference to the same object does not walk the whole world
        // again.
        outside[id] = o;
        return o;
    });
    // Unlike a prefab instance, a copy with errors is only logged and still returned.
    for (const auto& e : reader.errors()) log::error("copy of " + source.path() + ": " + e.field + ": " + e.message);
    // Called when all fields and references are in place, but before the copy comes to life.
    for (auto& [from, to] : pairs) to->on_copied(*from);
    if (pose) {
        made->transform.set_position(pose->position);
        made->transform.set_rotation(pose->rotation);
    }
    world_.bring_to_life(*made);
    return made;
}

Object* SceneBuilder::clone(const Object& source, vec3 position, quat rotation, Object* parent) {
    return clone_posed(source, parent, Pose{position, rotation});
}

Object* SceneBuilder::clone(const Object& source, Object* parent) { return clone_posed(source, parent, std::nullopt); }

}  // namespace ka
