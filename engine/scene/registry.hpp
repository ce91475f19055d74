// The name-to-factory table: documents name a component class as the game names it.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace ka {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void add(const std::string& name) {
        add(name, [] { return std::make_unique<T>(); });
    }
    void add(const std::string& name, Factory factory);
    bool has(const std::string& name) const { return factories_.count(name) != 0; }
    // nullptr for an unknown name.
    std::unique_ptr<Component> create(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace ka
