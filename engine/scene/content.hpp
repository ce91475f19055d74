// The content folder: scene and prefab documents (JSON with comments), parsed on first use and kept
// while the scene that uses them is open.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
    // Lets go of every document but the named ones. The scene manager calls it whenever it replaces
    // the open scene, so a long session holds the documents of the scene it shows, not of every scene
    // it has shown; pointers to the documents let go of are no longer valid.
    void keep_only(const std::vector<std::string>& relative_paths);
    std::size_t documents_held() const { return cache_.size(); }
    // Reads a file under the root as text.
    std::optional<std::string> text(const std::string& relative_path) const;

private:
    std::filesystem::path root_;
    std::map<std::string, std::optional<nlohmann::json>> cache_;
};

}  // namespace ka
