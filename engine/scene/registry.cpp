// The component factory table.
#include "engine/scene/registry.hpp"

#include <stdexcept>

namespace ka {

// Keeps factories in a map keyed by type name: add() throws on a repeated name and leaves the
// first factory in place, while create() calls the stored factory anew each time.
void ComponentRegistry::add(const std::string& name, Factory factory) {
    if (!factories_.emplace(name, std::move(factory)).second)
        throw std::logic_error("component type registered twice: " + name);
}

std::unique_ptr<Component> ComponentRegistry::create(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

// The map iterates in key order, so the names come out sorted.
std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : factories_) out.push_back(name);
    return out;
}

}  // namespace ka
