// The store kept in memory, for tests and benchmarks.
#pragma once
#include <map>

#include "engine/store/store.hpp"

namespace ka {

// Holds one value per key, of the type set last: set_int and then set_float on a key leaves only
// the float, and get_int gives its fallback. The contents last as long as the object; SqliteStore
// uses one for changes it cannot save.
class MemoryStore final : public KeyValueStore {
public:
    std::int32_t get_int(const std::string& key, std::int32_t fallback = 0) const override;
    float get_float(const std::string& key, float fallback = 0) const override;
    std::string get_string(const std::string& key, const std::string& fallback = "") const override;
    void set_int(const std::string& key, std::int32_t value) override { values_[key] = value; }
    void set_float(const std::string& key, float value) override { values_[key] = value; }
    void set_string(const std::string& key, const std::string& value) override { values_[key] = value; }
    // True whatever the type, even where a getter would return its fallback.
    bool has(const std::string& key) const override { return values_.count(key) != 0; }
    std::vector<StoredValue> entries() const override;

private:
    std::map<std::string, std::variant<std::int32_t, float, std::string>> values_;
};

}  // namespace ka
