// Reading component fields from JSON and writing them back: the document loader, object copies and
// the inspector all go through a component's bind().
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.hpp"

namespace ka {

using Json = nlohmann::json;

// Turns a reference value from a document (a path string, or {"$id": n} in copies) into an object.
// Returns nullopt when the reference cannot be resolved.
using ReferenceResolver = std::function<std::optional<Object*>(const Json&)>;
// Tells whether a prefab of this name exists.
using PrefabExists = std::function<bool(const std::string&)>;

struct FieldError {
    std::string field;
    std::string message;
};

// Applies a JSON object's keys to a component's fields. Object references are kept aside until
// resolve() runs, so a document may refer to objects built after the component.
class FieldReader {
public:
    FieldReader(PrefabExists prefab_exists) : prefab_exists_(std::move(prefab_exists)) {}
    // Reads every key but "type"; unknown keys and bad values become errors.
    void read(Component& component, const Json& fields);
    // Resolves the references read so far; missing ones become errors.
    void resolve(const ReferenceResolver& resolver);
    const std::vector<FieldError>& errors() const { return errors_; }
    void clear_errors() { errors_.clear(); }

private:
    friend class ReaderBinding;
    struct PendingReference {
        std::string field;  // "Object/Path: Type.field"

        Json value;
        std::function<bool(const ReferenceResolver&, std::string&)> apply;
    };
    PrefabExists prefab_exists_;
    std::string context_;  // the object path and component type being read
    std::vector<PendingReference> pending_;
    std::vector<FieldError> errors_;
};

// Writes a component's fields to JSON. References become paths, or {"$id": n} when by_id is set.
Json write_fields(Component& component, bool by_id = false);

// The required reference fields of a component that are not set.
std::vector<std::string> unset_required_fields(Component& component);

// Calls a public operation by name on the first component of the object that declares it.
bool invoke_operation(Object& target, const std::string& name, const OpArg& arg);
bool has_operation(Object& target, const std::string& name);

}  // namespace ka
