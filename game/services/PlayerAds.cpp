#include "game/services/PlayerAds.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/resources.hpp"
#include "engine/platform/web_request.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/profile/profile.hpp"
#include "game/services/PlayerInfoAds.hpp"

namespace knockabout {

bool is_flag_name(const std::string& name) {
    if (name == "default") return true;
    return (name.size() == 2 || name.size() == 3) &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return c >= 'a' && c <= 'z'; });
}

void PlayerAds::bind(ka::Binding& b) {
    b.field("url", url);
    b.field("json", json);
    b.field("country", country);
    b.field("rendererFlag", rendererFlag);
}

void PlayerAds::on_enable() {
    rendererFlag->set_enabled(false);
    start(WaitCreatJson());
}

ka::Sequence PlayerAds::WaitCreatJson() {
    request_ = world().require<ka::WebClient>().get(url);
    // The member keeps the request alive; the predicate holds a plain pointer, because g++ 12 destroys
    // an owning capture of a temporary in a co_await expression twice.
    const ka::WebRequest* request = request_.get();
    co_await ka::wait_until([request] { return request->done(); });
    if (!request->ok()) {
        rendererFlag->set_enabled(true);
        rendererFlag->material().set_texture(world().require<ka::Resources>().texture("flag/default"));
        Profile::of(world()).set(keys::flagPlayer, "default");
        ka::log::info("URL ERROR");
        co_return;
    }
    json = request->body();
    const auto info = PlayerInfoAds::CreateFromJSON(json);
    country = info ? info->country : std::string();
    setImage(info ? std::optional<std::string>(country) : std::nullopt);
}

void PlayerAds::setImage(const std::optional<std::string>& country_text) {
    rendererFlag->set_enabled(true);
    // An answer without a readable country ends here: the flag stays as it was and nothing is saved.
    if (!country_text) return;
    std::string name = country_text->substr(0, kMaxCountryLength);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    rendererFlag->material().set_texture(is_flag_name(name) ? world().require<ka::Resources>().texture("flag/" + name)
                                                            : nullptr);
    Profile p = Profile::of(world());
    p.set(keys::flagPlayer, name);
    p.set(keys::IndexHumanflag(p.get(keys::IndexPlayer)), name);
}

}  // namespace knockabout
