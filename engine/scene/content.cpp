// Reading and caching content documents.
#include "engine/scene/content.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"

namespace ka {

// Reads files under the content root and keeps the parsed documents by path. A failed read or
// parse is kept too, as an empty entry, so it is logged once and not tried again until keep_only
// drops it. Returned pointers lead into map entries, which stay put when others are added.
std::optional<std::string> Content::text(const std::string& relative_path) const {
    std::ifstream in(root_ / relative_path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const nlohmann::json* Content::document(const std::string& relative_path) {
    auto it = cache_.find(relative_path);
    if (it == cache_.end()) {
        std::optional<nlohmann::json> parsed;
        if (auto body = text(relative_path)) {
            // With exceptions off, malformed text gives a discarded value, which the next line
            // turns into a log entry.
            auto j = nlohmann::json::parse(*body, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
            if (j.is_discarded()) log::error("content " + relative_path + ": not valid JSON");
            else parsed = std::move(j);
        } else {
            log::error("content " + relative_path + ": file not found under " + root_.string());
        }
        it = cache_.emplace(relative_path, std::move(parsed)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void Content::keep_only(const std::vector<std::string>& relative_paths) {
    std::erase_if(cache_, [&](const auto& entry) {
        return std::find(relative_paths.begin(), relative_paths.end(), entry.first) == relative_paths.end();
    });
}

bool Content::prefab_exists(const std::string& name) const {
    std::error_code ec;
    // Passing ec makes a file system failure count as false instead of throwing.
    return !name.empty() && name.find("..") == std::string::npos &&
           std::filesystem::is_regular_file(root_ / "prefabs" / (name + ".json"), ec);
}

}  // namespace ka
