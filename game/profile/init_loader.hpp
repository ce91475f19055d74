// The start-up scene's profile script: seeds a new profile, restores the free-spin countdown, rolls
// the calendar day and opens the menu behind the loading bar.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace knockabout {

class init : public ka::Component {
public:
    std::string type_name() const override { return "init"; }
    void bind(ka::Binding& b) override;
    void on_create() override;
    void on_start() override;

    void SetNewDate();
    ka::Sequence LoadScene();

    float timer = 2;
    std::string dateold;
    std::string datenow;
    std::string datelast;
    ka::Image* LoadingImage = nullptr;
    std::shared_ptr<ka::AsyncLoad> async;
    ka::Text* txtloading = nullptr;

private:
    void SeedNewProfile();
};

}  // namespace knockabout
