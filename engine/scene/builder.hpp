// Builds objects from scene and prefab documents, copies live objects, and instantiates prefabs.
//
// Object entry keys: name, tag, active, position, rotation (Euler degrees), scale (number or [x,y,z]),
// components (list of {"type": Class, field: value...}), children, and prefab (a prefab name whose
// root the entry then overrides). Object references are slash paths from the scene root, or from the
// prefab root inside a prefab ("." is the root itself).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/scene/content.hpp"
#include "engine/scene/field_io.hpp"
#include "engine/scene/registry.hpp"

namespace ka {

struct LoadReport {
    std::string document;
    std::vector<std::string> errors;
    std::vector<Object*> roots;
    std::size_t objects_built = 0;
    int nesting = 0;  // children levels below the object being built
    bool ok() const { return errors.empty(); }
};

class SceneBuilder {
public:
    SceneBuilder(World& world, const ComponentRegistry& registry, Content& content)
        : world_(world), registry_(registry), content_(content) {}

    // Builds every object of a scene document as scene roots and brings them to life.
    LoadReport build_scene(const Json& document, const std::string& document_name);
    // A new copy of a prefab; nullptr (and a log line) when it cannot be built.
    Object* instantiate(const PrefabRef& prefab, vec3 position, quat rotation, Object* parent = nullptr);
    Object* instantiate(const PrefabRef& prefab, Object* parent = nullptr);
    // A copy of a live object and its children, with references inside the copy pointing into it.
    Object* clone(const Object& source, vec3 position, quat rotation, Object* parent = nullptr);
    Object* clone(const Object& source, Object* parent = nullptr);

    const ComponentRegistry& registry() const { return registry_; }
    Content& content() { return content_; }

private:
    struct Scope;
    Object* build_object(const Json& entry, Object* parent, Scope& scope, LoadReport& report,
                         std::vector<std::unique_ptr<Scope>>& scopes, int depth);
    void apply_object_keys(Object& o, const Json& entry, Scope& scope, LoadReport& report, bool is_prefab_instance,
                           std::vector<std::unique_ptr<Scope>>& scopes, int depth);
    struct Pose {
        vec3 position;
        quat rotation;
    };
    Object* instantiate_posed(const PrefabRef& prefab, Object* parent, const std::optional<Pose>& pose);
    Object* clone_posed(const Object& source, Object* parent, const std::optional<Pose>& pose);
    Object* build_prefab_tree(const PrefabRef& prefab, Object* parent, LoadReport& report);
    Scope& new_scope(std::vector<std::unique_ptr<Scope>>& scopes);
    // Adds an error for every required reference left unset in the tree. Scenes are checked whole;
    // a prefab copied at run time may be finished by the script that asked for it.
    void check_required(Object& root, LoadReport& report);
    void resolve_references(std::vector<std::unique_ptr<Scope>>& scopes, LoadReport& report);

    World& world_;
    const ComponentRegistry& registry_;
    Content& content_;
};

}  // namespace ka
