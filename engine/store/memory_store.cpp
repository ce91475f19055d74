// The in-memory store.
#include "engine/store/memory_store.hpp"

namespace ka {

namespace {
// Serves the typed getters through one lookup that gives the fallback both for a missing key and
// for a value held as another type: after set_int on a key, get_float returns its fallback.
template <class T, class Map>
T read(const Map& values, const std::string& key, T fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
}
}  // namespace

std::int32_t MemoryStore::get_int(const std::string& key, std::int32_t fallback) const { return read(values_, key, fallback); }
float MemoryStore::get_float(const std::string& key, float fallback) const { return read(values_, key, fallback); }
std::string MemoryStore::get_string(const std::string& key, const std::string& fallback) const {
    return read(values_, key, fallback);
}

// The map iterates in key order, so the list is sorted by key.
std::vector<StoredValue> MemoryStore::entries() const {
    std::vector<StoredValue> out;
    for (const auto& [k, v] : values_) out.push_back({k, v});
    return out;
}

}  // namespace ka
