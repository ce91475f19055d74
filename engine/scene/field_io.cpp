// JSON field reading and writing through the components' bind().
#include "engine/scene/field_io.hpp"

#include <algorithm>

#include <cmath>
#include <set>

namespace ka {

namespace {

// Moves component fields to and from JSON by handing visitors to each component's bind(). Reading
// has two steps: ReaderBinding sets plain values at once and queues object references in the
// FieldReader, and resolve() fills those in when the caller can look objects up. The queued
// functions refer straight to component fields, so the components must stay alive between the
// steps. Writing produces the shapes that reading accepts, and smaller visitors use the same
// bind() to find operations or unset required fields.
std::string kind_of(const Json& j) { return j.type_name(); }

bool read_number(const Json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}

// The length must match exactly. On false, out may hold some of the numbers, so callers read into
// a scratch array and copy only on success.
bool read_float_array(const Json& j, std::size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Gives 0 to 15, or -1 for a character that is not a hex digit.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes "#rrggbb", "#rrggbbaa" or an array of three or four numbers. The colour is written only
// after the whole value has been read, so a bad one leaves it unchanged.
bool read_color(const Json& j, Color& c) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float v[4] = {1, 1, 1, 1};
        // For "#ff8000" the pairs ff, 80 and 00 give 1, 128/255 (about 0.5) and 0. The loop ends
        // at i = 6, so alpha keeps its starting 1; with nine characters that step reads alpha as
        // well.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = hex_digit(s[i + 1]), lo = hex_digit(s[i + 2]);
            if (hi < 0 || lo < 0) return false;
            v[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        c = {v[0], v[1], v[2], v[3]};
        return true;
    }
    float v[4] = {1, 1, 1, 1};
    if (j.is_array() && j.size() == 3 && read_float_array(j, 3, v)) {
        c = {v[0], v[1], v[2], 1};
        return true;
    }
    if (read_float_array(j, 4, v)) {
        c = {v[0], v[1], v[2], v[3]};
        return true;
    }
    return false;
}

// The id form is an object, {"$id": n}, so it cannot be mistaken for a path, which is a string.
Json ref_json(Object* o, bool by_id) {
    if (!o) return nullptr;
    if (by_id) return Json{{"$id", o->id()}};
    return o->path();
}

Json arg_json(const std::variant<std::monostate, double, std::string>& a) {
    if (auto* d = std::get_if<double>(&a)) return *d;
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return nullptr;
}

}  // namespace

// Visitor that fills one component from one JSON object. A field missing from the JSON keeps the
// value the component already has, and a plain value of the wrong kind adds an error and leaves
// the field alone.
class ReaderBinding final : public Binding {
public:
    ReaderBinding(FieldReader& reader, const Json& fields) : r_(reader), fields_(fields) {}
    // The names that bind() asked for; read() compares them with the keys present to find unknown
    // ones.
    std::set<std::string> seen;

    const Json* take(std::string_view name) {
        // Noted even when the key is missing, as it records what the component knows and not what
        // the document has.
        seen.emplace(name);
        auto it = fields_.find(std::string(name));
        return it == fields_.end() ? nullptr : &*it;
    }
    void bad(std::string_view name, const std::string& wanted, const Json& got) {
        r_.errors_.push_back({std::string(name), "expected " + wanted + ", found " + kind_of(got) + " " + got.dump()});
    }

    // Whole numbers are accepted too, with 0 as false and others as true; 1.0 is an error because
    // JSON holds it as a float.
    void field(std::string_view n, bool& v) override {
        if (auto* j = take(n)) {
            if (j->is_boolean()) v = j->get<bool>();
            else if (j->is_number_integer()) v = j->get<int>() != 0;
            else bad(n, "a boolean", *j);
        }
    }
    void field(std::string_view n, int& v) override {
        if (auto* j = take(n)) {
            double d;
            // Going through double lets 3.0 pass as 3, while 3.5 is reported.
            if (read_number(*j, d) && d == std::floor(d)) v = static_cast<int>(d);
            else bad(n, "an integer", *j);
        }
    }
    void field(std::string_view n, float& v) override {
        if (auto* j = take(n)) {
            double d;
            if (read_number(*j, d)) v = static_cast<float>(d);
            else bad(n, "a number", *j);
        }
    }
    void field(std::string_view n, std::string& v) override {
        if (auto* j = take(n)) {
            if (j->is_string()) v = j->get<std::string>();
            else bad(n, "a string", *j);
        }
    }
    void field(std::string_view n, vec2& v) override {
        if (auto* j = take(n)) {
            float f[2];
            if (read_float_array(*j, 2, f)) v = {f[0], f[1]};
            else bad(n, "[x, y]", *j);
        }
    }
    void field(std::string_view n, vec3& v) override {
        if (auto* j = take(n)) {
            float f[3];
            if (read_float_array(*j, 3, f)) v = {f[0], f[1], f[2]};
            else bad(n, "[x, y, z]", *j);
        }
    }
    void field(std::string_view n, Color& v) override {
        if (auto* j = take(n))
            if (!read_color(*j, v)) bad(n, "a colour (\"#rrggbb\", [r, g, b] or [r, g, b, a])", *j);
    }
    // Reads a list as a whole: elements gather in a local vector that replaces the field only when
    // each of them was accepted. In [1, 2, "x"] for integers, the last element rejects the list
    // and the field keeps its old content.
    template <class T, class F>
    void list(std::string_view n, std::vector<T>& v, const char* wanted, F&& one) {
        if (auto* j = take(n)) {
            if (!j->is_array()) return bad(n, wanted, *j);
            std::vector<T> out;
            for (const auto& e : *j) {
                T t{};
                if (!one(e, t)) return bad(n, wanted, *j);
                out.push_back(std::move(t));
            }
            v = std::move(out);
        }
    }
    void field(std::string_view n, std::vector<int>& v) override {
        list(n, v, "a list of integers", [](const Json& e, int& t) {
            double d;
            if (!read_number(e, d) || d != std::floor(d)) return false;
            t = static_cast<int>(d);
            return true;
        });
    }
    void field(std::string_view n, std::vector<float>& v) override {
        list(n, v, "a list of numbers", [](const Json& e, float& t) {
            double d;
            if (!read_number(e, d)) return false;
            t = static_cast<float>(d);
            return true;
        });
    }
    void field(std::string_view n, std::vector<std::string>& v) override {
        list(n, v, "a list of strings", [](const Json& e, std::string& t) {
            if (!e.is_string()) return false;
            t = e.get<std::string>();
            return true;
        });
    }
    void field(std::string_view n, std::vector<vec3>& v) override {
        list(n, v, "a list of [x, y, z]", [](const Json& e, vec3& t) {
            float f[3];
            if (!read_float_array(e, 3, f)) return false;
            t = {f[0], f[1], f[2]};
            return true;
        });
    }
    bool prefab(std::string_view n, const Json& e, PrefabRef& out) {
        // Null is a valid way to say no prefab, so a list may hold empty entries.
        if (e.is_null()) return true;
        if (!e.is_string()) return false;
        out.name = e.get<std::string>();
        // An unknown name gets its own message here, and the true below keeps the caller from
        // adding a second one about the wrong kind. Without a prefab_exists_ function the name is
        // taken unchecked.
        if (r_.prefab_exists_ && !r_.prefab_exists_(out.name)) {
            r_.errors_.push_back({std::string(n), "no prefab named \"" + out.name + "\""});
        }
        return true;
    }
    void field(std::string_view n, PrefabRef& v) override {
        if (auto* j = take(n))
            if (!prefab(n, *j, v)) bad(n, "a prefab name", *j);
    }
    void field(std::string_view n, std::vector<PrefabRef>& v) override {
        list(n, v, "a list of prefab names", [&](const Json& e, PrefabRef& t) { return prefab(n, e, t); });
    }

    void defer(std::string_view n, const Json& value,
               std::function<bool(const ReferenceResolver&, std::string&)> apply) {
        // The object path and component type are joined to the name now, because context_ will
        // describe another component by the time resolve() runs.
        r_.pending_.push_back({r_.context_ + "." + std::string(n), value, std::move(apply)});
    }

    // Null succeeds without asking the resolver. On failure out is left as it was and why says
    // which reference was not found.
    static bool resolve_one(const ReferenceResolver& res, const Json& j, Object*& out, std::string& why) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        auto found = res(j);
        if (!found) {
            why = "no object at " + j.dump();
            return false;
        }
        out = *found;
        return true;
    }

    // Reads the call and its argument at once and leaves the target for resolve(). An error in the
    // shape or the argument returns before anything is queued, so the target is then not looked
    // up.
    void field(std::string_view n, Wiring& v) override {
        auto* j = take(n);
        if (!j) return;
        if (j->is_null()) {
            v = {};
            return;
        }
        if (!j->is_object() || !j->contains("target") || !j->contains("call") || !(*j)["call"].is_string())
            return bad(n, "{\"target\": path, \"call\": name, \"arg\": value}", *j);
        // Any other key is an error, so a misspelt "args" does not silently drop the argument.
        for (auto it = j->begin(); it != j->end(); ++it)
            if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
                return bad(n, "only target, call and arg", *j);
        v.call = (*j)["call"].get<std::string>();
        // Cleared first, so an argument the field held before does not survive when the entry has
        // none.
        v.arg = {};
        if (j->contains("arg")) {
            const Json& a = (*j)["arg"];
            if (a.is_number()) v.arg = a.get<double>();
            else if (a.is_string()) v.arg = a.get<std::string>();
            else if (!a.is_null()) return bad(n, "a number or string argument", a);
        }
        Json target = (*j)["target"];
        // v is a reference to the component's field and is used later, but the JSON is captured by
        // value because the document given to read() may be gone by then.
        defer(n, target, [&v, target](const ReferenceResolver& res, std::string& why) {
            Object* o = nullptr;
            if (!resolve_one(res, target, o, why)) return false;
            v.target = o;
            // Possible only at this stage, when the target object has its components. The wiring
            // is reported now instead of failing when it is first used.
            if (o && !has_operation(*o, v.call)) {
                why = "object " + o->path() + " has no operation " + v.call;
                return false;
            }
            return true;
        });
    }
    void field(std::string_view n, Object*& v) override {
        if (auto* j = take(n)) {
            // Copied for the queued function: clone_posed, for one, reads from a Json that lives
            // for a single turn of its loop.
            Json value = *j;
            defer(n, value, [&v, value](const ReferenceResolver& res, std::string& why) {
                return resolve_one(res, value, v, why);
            });
        }
    }
    void field(std::string_view n, std::vector<Object*>& v) override {
        if (auto* j = take(n)) {
            if (!j->is_array()) return bad(n, "a list of object paths", *j);
            Json value = *j;
            defer(n, value, [&v, value](const ReferenceResolver& res, std::string& why) {
                // Collected apart from the field, so one path that is not found leaves the old
                // list whole. Null entries are allowed and become null pointers.
                std::vector<Object*> out;
                for (const auto& e : value) {
                    Object* o = nullptr;
                    if (!resolve_one(res, e, o, why)) return false;
                    out.push_back(o);
                }
                v = std::move(out);
                return true;
            });
        }
    }
    // Operations are something to call, not data, so there is nothing to read for them.
    void operation(std::string_view, const std::function<void(const OpArg&)>&) override {}

protected:
    // The JSON names an object, and the slot then takes the component of its type from that
    // object, so the path does not mention the component.
    void component_field(std::string_view n, ComponentSlot slot) override {
        if (auto* j = take(n)) {
            Json value = *j;
            defer(n, value, [slot, value](const ReferenceResolver& res, std::string& why) {
                Object* o = nullptr;
                if (!resolve_one(res, value, o, why)) return false;
                if (!slot.set(o)) {
                    why = "object " + o->path() + " has no component " + slot.type_name;
                    return false;
                }
                return true;
            });
        }
    }
    void component_list_field(std::string_view n, std::function<std::vector<Object*>()>,
                              std::function<bool(const std::vector<Object*>&)> set, std::string type_name) override {
        if (auto* j = take(n)) {
            if (!j->is_array()) return bad(n, "a list of object paths", *j);
            Json value = *j;
            defer(n, value, [set, value, type_name](const ReferenceResolver& res, std::string& why) {
                std::vector<Object*> objects;
                for (const auto& e : value) {
                    Object* o = nullptr;
                    if (!resolve_one(res, e, o, why)) return false;
                    objects.push_back(o);
                }
                // Called once with all objects, after each path was found; its answer covers the
                // list as a whole.
                if (!set(objects)) {
                    why = "an object in the list has no component " + type_name;
                    return false;
                }
                return true;
            });
        }
    }

private:
    FieldReader& r_;
    const Json& fields_;
};

// Fills one component, which must already belong to an object. Errors add up over calls until the
// caller clears them, and references stay queued until resolve().
void FieldReader::read(Component& component, const Json& fields) {
    if (!fields.is_object()) {
        errors_.push_back({"", "component entry must be an object"});
        return;
    }
    // Has to be set before bind(), because defer() puts it in front of the names of queued
    // references.
    context_ = component.object().path() + ": " + component.type_name();
    ReaderBinding b(*this, fields);
    component.bind(b);
    // Works only after bind(), when seen is complete. The "type" key is skipped because the scene
    // builder uses it to choose the component class.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key() == "type" || b.seen.count(it.key())) continue;
        errors_.push_back({it.key(), "unknown field of " + component.type_name()});
    }
}

void FieldReader::resolve(const ReferenceResolver& resolver) {
    // A failure is noted and the rest still run, so one pass reports all references that could not
    // be set.
    for (auto& p : pending_) {
        std::string why;
        if (!p.apply(resolver, why)) errors_.push_back({p.field, why});
    }
    // Emptied so that a later resolve() does not write again through references to components that
    // may be gone by then.
    pending_.clear();
}

// ---- writing ----

namespace {
// Visitor that gathers a component's fields into one JSON object. It takes them by mutable
// reference, as the shared interface demands, but only reads them.
class WriterBinding final : public Binding {
public:
    WriterBinding(bool by_id) : by_id_(by_id) {}
    Json out = Json::object();

    void field(std::string_view n, bool& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, int& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, float& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, std::string& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, vec2& v) override { out[std::string(n)] = {v.x, v.y}; }
    void field(std::string_view n, vec3& v) override { out[std::string(n)] = {v.x, v.y, v.z}; }
    // Written as four numbers, alpha included, so nothing is lost to the default alpha of the
    // three-number form.
    void field(std::string_view n, Color& v) override { out[std::string(n)] = {v.r, v.g, v.b, v.a}; }
    void field(std::string_view n, std::vector<int>& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, std::vector<float>& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, std::vector<std::string>& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, std::vector<vec3>& v) override {
        Json a = Json::array();
        for (auto& p : v) a.push_back({p.x, p.y, p.z});
        out[std::string(n)] = a;
    }
    void field(std::string_view n, PrefabRef& v) override {
        // Null and not an empty string, because the reader would look an empty string up as a
        // prefab name.
        out[std::string(n)] = v.empty() ? Json(nullptr) : Json(v.name);
    }
    void field(std::string_view n, std::vector<PrefabRef>& v) override {
        Json a = Json::array();
        for (auto& p : v) a.push_back(p.empty() ? Json(nullptr) : Json(p.name));
        out[std::string(n)] = a;
    }
    void field(std::string_view n, Wiring& v) override {
        // Wiring without a target is written as null, so its call and argument are not kept;
        // reading it back gives empty wiring.
        if (!v.target) {
            out[std::string(n)] = nullptr;
            return;
        }
        Json w{{"target", ref_json(v.target, by_id_)}, {"call", v.call}};
        // Left out when there is no argument, which the reader takes to mean the same.
        if (!std::holds_alternative<std::monostate>(v.arg)) w["arg"] = arg_json(v.arg);
        out[std::string(n)] = w;
    }
    void field(std::string_view n, Object*& v) override { out[std::string(n)] = ref_json(v, by_id_); }
    void field(std::string_view n, std::vector<Object*>& v) override {
        Json a = Json::array();
        for (Object* o : v) a.push_back(ref_json(o, by_id_));
        out[std::string(n)] = a;
    }
    void operation(std::string_view, const std::function<void(const OpArg&)>&) override {}

protected:
    void component_field(std::string_view n, ComponentSlot slot) override {
        // Only the object is written; the field's own type is enough to find the component again.
        out[std::string(n)] = ref_json(slot.get(), by_id_);
    }
    void component_list_field(std::string_view n, std::function<std::vector<Object*>()> get,
                              std::function<bool(const std::vector<Object*>&)>, std::string) override {
        Json a = Json::array();
        for (Object* o : get()) a.push_back(ref_json(o, by_id_));
        out[std::string(n)] = a;
    }

private:
    bool by_id_;
};

// A visitor that looks at nothing: the ones below override only the kinds of field they care about.
class IgnoringBinding : public Binding {
public:
    void field(std::string_view, bool&) override {}
    void field(std::string_view, int&) override {}
    void field(std::string_view, float&) override {}
    void field(std::string_view, std::string&) override {}
    void field(std::string_view, vec2&) override {}
    void field(std::string_view, vec3&) override {}
    void field(std::string_view, Color&) override {}
    void field(std::string_view, std::vector<int>&) override {}
    void field(std::string_view, std::vector<float>&) override {}
    void field(std::string_view, std::vector<std::string>&) override {}
    void field(std::string_view, std::vector<vec3>&) override {}
    void field(std::string_view, PrefabRef&) override {}
    void field(std::string_view, std::vector<PrefabRef>&) override {}
    void field(std::string_view, Wiring&) override {}
    void field(std::string_view, Object*&) override {}
    void field(std::string_view, std::vector<Object*>&) override {}
    void operation(std::string_view, const std::function<void(const OpArg&)>&) override {}

protected:
    void component_field(std::string_view, ComponentSlot) override {}
    void component_list_field(std::string_view, std::function<std::vector<Object*>()>,
                              std::function<bool(const std::vector<Object*>&)>, std::string) override {}
};

// Finds an operation by name and, when asked, calls it.
class OperationFinder final : public IgnoringBinding {
public:
    // A null arg means look but do not call, which is how has_operation uses it. The name and the
    // argument are not copied and must outlive the finder.
    OperationFinder(const std::string& name, const OpArg* arg) : name_(name), arg_(arg) {}
    bool found = false;
    using IgnoringBinding::field;
    void operation(std::string_view n, const std::function<void(const OpArg&)>& fn) override {
        // The first operation of that name wins, so a second one in the same component is not
        // called.
        if (found || n != name_) return;
        found = true;
        if (arg_) fn(*arg_);
    }

private:
    const std::string& name_;
    const OpArg* arg_;
};

// Notes which reference fields are empty, then which of them are required.
class RequiredCheck final : public IgnoringBinding {
public:
    std::vector<std::string> unset;
    using IgnoringBinding::field;
    void field(std::string_view n, PrefabRef& v) override { note(n, v.empty()); }
    // A prefab list counts as set with a single entry, even an empty one, while the object lists
    // below must also be free of nulls.
    void field(std::string_view n, std::vector<PrefabRef>& v) override { note(n, v.empty()); }
    void field(std::string_view n, Object*& v) override { note(n, v == nullptr); }
    void field(std::string_view n, std::vector<Object*>& v) override { note(n, has_hole(v)); }
    // Searches only the fields noted so far, so bind() has to name a field before it marks it as
    // required; in the other order nothing would be reported.
    void required(std::string_view n) override {
        for (const auto& [name, empty] : empty_)
            if (name == n && empty) unset.emplace_back(n);
    }

protected:
    void component_field(std::string_view n, ComponentSlot slot) override { note(n, slot.get() == nullptr); }
    void component_list_field(std::string_view n, std::function<std::vector<Object*>()> get,
                              std::function<bool(const std::vector<Object*>&)>, std::string) override {
        note(n, has_hole(get()));
    }

private:
    // An empty list counts as a hole, so a required list needs at least one entry and no nulls.
    static bool has_hole(const std::vector<Object*>& v) {
        return v.empty() || std::find(v.begin(), v.end(), nullptr) != v.end();
    }
    void note(std::string_view n, bool empty) { empty_.emplace_back(std::string(n), empty); }
    std::vector<std::pair<std::string, bool>> empty_;
};
}  // namespace

std::vector<std::string> unset_required_fields(Component& component) {
    RequiredCheck check;
    component.bind(check);
    return check.unset;
}

// With by_id false, references are written as paths, the form used in documents; with true they
// are ids, which fit only objects that are still alive.
Json write_fields(Component& component, bool by_id) {
    WriterBinding b(by_id);
    component.bind(b);
    return b.out;
}

// Calls the operation on the first component that has it, in component order, and returns false
// when none does. Later components with an operation of the same name are not called.
bool invoke_operation(Object& target, const std::string& name, const OpArg& arg) {
    // Goes by index and asks for the size each time, so no iterator is held while the operation
    // runs and possibly changes the list.
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        OperationFinder f(name, &arg);
        target.components()[i]->bind(f);
        if (f.found) return true;
    }
    return false;
}

// The same search as invoke_operation, but without an argument the finder calls nothing, so it can
// be used while objects are still being wired.
bool has_operation(Object& target, const std::string& name) {
    for (const auto& c : target.components()) {
        OperationFinder f(name, nullptr);
        c->bind(f);
        if (f.found) return true;
    }
    return false;
}

}  // namespace ka
