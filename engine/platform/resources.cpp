// Loading texts and textures from the content folder.
#include "engine/platform/resources.hpp"

#include <stb_image.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"

namespace ka {

// Texts and textures are loaded on first request and then answered from maps, failures included,
// so a file that appears later is not picked up. A path not yet cached has to pass safe() before a
// provider or the disk is tried. Entries are not removed, so returned pointers hold as long as
// this object. Nothing is locked, so calls must not overlap between threads.
bool Resources::safe(const std::string& path) {
    // Resource paths come from scene data and the profile (a flag name): keep them inside the content folder.
    const bool ok = !path.empty() && path.find("..") == std::string::npos && path.front() != '/' &&
                    path.find('\\') == std::string::npos && path.find('\0') == std::string::npos;
    if (!ok && reported_.insert(path).second) log::error("resource path refused: \"" + path + "\"");
    return ok;
}

const std::string* Resources::text(const std::string& path) {
    auto it = texts_.find(path);
    if (it == texts_.end()) {
        std::optional<std::string> body;
        if (safe(path)) {
            std::ifstream in(root_ / "text" / (path + ".txt"), std::ios::binary);
            if (in) {
                std::ostringstream s;
                s << in.rdbuf();
                body = s.str();
            } else {
                log::error("text resource \"" + path + "\" not found");
            }
        }
        it = texts_.emplace(path, std::move(body)).first;
    }
    // An empty optional is a remembered failure; an empty file gives a pointer to an empty string
    // instead.
    return it->second ? &*it->second : nullptr;
}

void Resources::add_texture_provider(const std::string& prefix, TextureProvider provider) {
    // Registering a prefix again replaces its provider, but textures already cached stay as they
    // are.
    providers_[prefix] = std::move(provider);
}

const Texture* Resources::texture(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    std::unique_ptr<Texture> made;
    if (safe(path)) {
        // The first matching prefix in map order wins, so "a/" is taken before "a/b/". If its
        // provider returns nothing, the PNG file is tried next.
        for (const auto& [prefix, provider] : providers_) {
            if (path.rfind(prefix, 0) != 0) continue;
            if (auto t = provider(path.substr(prefix.size()))) made = std::make_unique<Texture>(std::move(*t));
            break;
        }
        if (!made) {
            const auto file = root_ / "textures" / (path + ".png");
            int w = 0, h = 0, channels = 0;
            // The last argument asks for four channels whatever the file holds, hence the width *
            // height * 4 bytes copied below.
            if (unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4)) {
                made = std::make_unique<Texture>();
                made->width = w;
                made->height = h;
                made->pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
                stbi_image_free(data);
            }
        }
        if (made) made->name = path;
        else log::error("texture \"" + path + "\" not found");
    }
    // Misses are cached too, so a missing picture is reported once.
    auto* result = made.get();
    textures_.emplace(path, std::move(made));
    return result;
}

}  // namespace ka
