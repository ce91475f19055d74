// The persistent key-value store: integers, floats and strings under string keys. Every write is
// durable at once; a read of an absent key, or of a key written with another kind, gives the default.
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ka {

enum class ValueKind { Int = 1, Float = 2, String = 3 };

struct StoredValue {
    std::string key;
    std::variant<std::int32_t, float, std::string> value;
    ValueKind kind() const { return static_cast<ValueKind>(value.index() + 1); }
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::int32_t get_int(const std::string& key, std::int32_t fallback = 0) const = 0;
    virtual float get_float(const std::string& key, float fallback = 0) const = 0;
    virtual std::string get_string(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void set_int(const std::string& key, std::int32_t value) = 0;
    virtual void set_float(const std::string& key, float value) = 0;
    virtual void set_string(const std::string& key, const std::string& value) = 0;
    virtual bool has(const std::string& key) const = 0;
    // Every stored value sorted by key; for support dumps and tests, never for game logic.
    virtual std::vector<StoredValue> entries() const = 0;
};

}  // namespace ka
