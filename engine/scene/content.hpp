// The content folder: scene and prefab documents (JSON with comments), parsed once and cached.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ka {

class Content {
public:
    explicit Content(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }

    // A document by path under the root ("scenes/startup.json"); nullptr and a log line when it is
    // missing or malformed.
    const nlohmann::json* document(const std::string& relative_path);
    const nlohmann::json* prefab(const std::string& name) { return document("prefabs/" + name + ".json"); }
    bool prefab_exists(const std::string& name) const;
    // Reads a file under the root as text.
    std::optional<std::string> text(const std::string& relative_path) const;

private:
    std::filesystem::path root_;
    std::map<std::string, std::optional<nlohmann::json>> cache_;
};

}  // namespace ka
