// Resources by path: texts under content/text ("HumanName" → text/HumanName.txt) and textures under
// content/textures ("flag/fr" → textures/flag/fr.png), or made on demand by a provider registered for
// a prefix (the renderer draws the portraits "nv/<n>"). A missing resource is a null result and one
// log line per path, never a crash.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/texture.hpp"

namespace ka {

class Resources {
public:
    using TextureProvider = std::function<std::optional<Texture>(const std::string& rest_of_path)>;

    explicit Resources(std::filesystem::path content_root) : root_(std::move(content_root)) {}

    const std::string* text(const std::string& path);
    const Texture* texture(const std::string& path);
    // Textures whose path starts with prefix come from the provider ("nv/" → provider("3")).
    void add_texture_provider(const std::string& prefix, TextureProvider provider);

private:
    bool safe(const std::string& path);

    std::filesystem::path root_;
    std::map<std::string, std::optional<std::string>> texts_;
    std::map<std::string, std::unique_ptr<Texture>> textures_;
    std::map<std::string, TextureProvider> providers_;
    std::set<std::string> reported_;
};

}  // namespace ka
