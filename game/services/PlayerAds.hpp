// The player's own flag: each time its object is enabled, one country lookup over the web; the answer
// picks the flag shown on rendererFlag and is saved for the race roster. A failed lookup shows the
// "default" flag.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.hpp"

namespace ka {
class MeshRenderer;
class WebRequest;
}  // namespace ka

namespace knockabout {

class PlayerAds : public ka::Component {
public:
    // Longer country texts are cut to this before they are saved.
    static constexpr std::size_t kMaxCountryLength = 32;

    std::string type_name() const override { return "PlayerAds"; }
    void bind(ka::Binding& b) override;
    void on_enable() override;

    ka::Sequence WaitCreatJson();
    void setImage(const std::optional<std::string>& country);

    std::string url;
    std::string json;
    std::string country;
    ka::MeshRenderer* rendererFlag = nullptr;

private:
    std::shared_ptr<const ka::WebRequest> request_;
};

// A flag the game ships: two or three lower-case letters, or "default". Anything else names no
// texture, so text from the network never becomes a path.
bool is_flag_name(const std::string& name);

}  // namespace knockabout
