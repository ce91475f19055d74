// Scene loading.
#include "engine/scene/scene_manager.hpp"

#include "engine/core/heap.hpp"
#include "engine/core/log.hpp"

namespace ka {

SceneManager::SceneManager(World& world, SceneBuilder& builder) : world_(world), builder_(builder) {}

bool SceneManager::load_manifest(const std::string& relative_path) {
    const Json* doc = builder_.content().document(relative_path);
    if (!doc || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
        log::error("scene manifest " + relative_path + " is missing or has no \"scenes\" list");
        return false;
    }
    scenes_.clear();
    for (const auto& s : (*doc)["scenes"]) {
        if (!s.is_object() || !s.contains("index") || !s["index"].is_number_integer() || !s.contains("name") ||
            !s["name"].is_string() || !s.contains("file") || !s["file"].is_string()) {
            log::error("scene manifest " + relative_path + ": bad entry " + s.dump());
            return false;
        }
        scenes_.push_back({s["index"].get<int>(), s["name"].get<std::string>(), s["file"].get<std::string>()});
    }
    return true;
}

std::optional<SceneEntry> SceneManager::entry(int index) const {
    for (const auto& s : scenes_)
        if (s.index == index) return s;
    return std::nullopt;
}

std::optional<SceneEntry> SceneManager::entry(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s.name == name) return s;
    return std::nullopt;
}

std::shared_ptr<AsyncLoad> SceneManager::request(const std::optional<SceneEntry>& entry, const std::string& what) {
    if (!entry) {
        log::error("no scene " + what + " in the manifest");
        return nullptr;
    }
    auto load = std::make_shared<AsyncLoad>();
    load->entry_ = *entry;
    // Parsing now keeps the load deterministic; it is ready once the current frame has ended.
    builder_.content().document("scenes/" + entry->file);
    pending_.push_back(load);
    return load;
}

void SceneManager::load(int index) {
    if (auto l = request(entry(index), "with build index " + std::to_string(index))) l->allow_scene_activation = true;
}
void SceneManager::load(const std::string& name) {
    if (auto l = request(entry(name), "named \"" + name + "\"")) l->allow_scene_activation = true;
}
std::shared_ptr<AsyncLoad> SceneManager::load_async(int index) {
    return request(entry(index), "with build index " + std::to_string(index));
}
std::shared_ptr<AsyncLoad> SceneManager::load_async(const std::string& name) {
    return request(entry(name), "named \"" + name + "\"");
}

LoadReport SceneManager::load_now(const SceneEntry& e) {
    world_.unload_scene_objects();
    active_ = e;
    LoadReport report;
    const std::string path = "scenes/" + e.file;
    // The documents of the scene just left go with it; this scene's and those of loads still waiting
    // stay parsed.
    std::vector<std::string> keep{path};
    for (const auto& p : pending_) keep.push_back("scenes/" + p->entry_.file);
    builder_.content().keep_only(keep);
    if (const Json* doc = builder_.content().document(path)) report = builder_.build_scene(*doc, path);
    else report.errors.push_back(path + ": cannot be read");
    // What the old scene freed and the new one did not take back is returned now, so memory follows
    // the scene on show rather than the largest one of the session.
    release_free_heap();
    for (const auto& err : report.errors) log::error(err);
    ++loads_completed_;
    for (auto& l : listeners_) l(e, report);
    return report;
}

void SceneManager::end_frame(World&) {
    if (pending_.empty()) return;
    auto front = pending_.front();
    // Loads finish loading at the end of the frame that asked for them; each activates at the end of
    // the first frame in which it is allowed to, in the order they were asked for.
    for (auto& p : pending_) p->ready_ = true;
    if (!front->allow_scene_activation) return;
    pending_.pop_front();
    load_now(front->entry_);
    front->done_ = true;
}

}  // namespace ka
