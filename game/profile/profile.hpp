// Reads and writes the saved profile through the key table. Every write goes straight to the store.
#pragma once
#include "engine/core/world.hpp"
#include "engine/store/store.hpp"
#include "game/profile/profile_keys.hpp"

namespace knockabout {

class Profile {
public:
    explicit Profile(ka::KeyValueStore& store) : store_(store) {}
    // The profile of the running game (the world's store service).
    static Profile of(const ka::World& world) { return Profile(world.require<ka::KeyValueStore>()); }

    int get(const IntKey& k) const { return store_.get_int(k.name, k.fallback); }
    float get(const FloatKey& k) const { return store_.get_float(k.name, k.fallback); }
    std::string get(const StringKey& k) const { return store_.get_string(k.name, k.fallback); }
    // Some readers pass their own default; the key table says where.
    int get(const IntKey& k, int fallback) const { return store_.get_int(k.name, fallback); }
    float get(const FloatKey& k, float fallback) const { return store_.get_float(k.name, fallback); }

    void set(const IntKey& k, int v) { store_.set_int(k.name, v); }
    void set(const FloatKey& k, float v) { store_.set_float(k.name, v); }
    void set(const StringKey& k, const std::string& v) { store_.set_string(k.name, v); }
    // Read-modify-write in one step (Gem = Gem + 20).
    int add(const IntKey& k, int delta) {
        const int v = get(k) + delta;
        set(k, v);
        return v;
    }

    ka::KeyValueStore& store() { return store_; }
    const ka::KeyValueStore& store() const { return store_; }

private:
    ka::KeyValueStore& store_;
};

}  // namespace knockabout
