// The free camera of a replay watched from the lobby: follows any racer, chosen with next and previous
// or by tapping it, shows the racer's name, and closes the replay. It only looks on: its camera is a view
// of its own laid over the race's (the race camera, which the player's stick steers by, goes on as it was
// recorded), and the viewer's touches stop at its canvas, so they never reach the race.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/text.hpp"

namespace knockabout {

class ReplayViewer : public ka::Component {
public:
    // Where the camera sits from the racer it follows: behind it (courses run towards +z) and above.
    static constexpr ka::vec3 kBehind{0, 4.5f, -7.5f};
    static constexpr ka::vec3 kLookAt{0, 1.2f, 0};

    std::string type_name() const override { return "ReplayViewer"; }
    void bind(ka::Binding& b) override;
    void on_frame() override;

    void Next();
    void Previous();
    void Close();
    // Follows the racer drawn nearest the screen point (pixels, origin bottom-left) when one is near
    // enough; false when the tap was on no racer.
    bool PickAt(ka::vec2 screen_point);
    // Stops on a message (the replay can go no further), leaving only the close button.
    void ShowNotice(const std::string& message);

    bool closing() const { return closing_; }
    ka::Object* followed() const { return followed_.get(); }
    // The racers in roster order.
    std::vector<ka::Object*> racers();
    static std::string racer_name(ka::Object& racer);

    ka::Camera* ViewCamera = nullptr;
    ka::Text* RacerName = nullptr;
    ka::Object* Notice = nullptr;
    ka::Text* NoticeText = nullptr;
    ka::Object* Controls = nullptr;  // next and previous, hidden with a notice

private:
    void Step(int by);
    void Follow(ka::Object& racer);
    void Frame(bool snap);

    ka::Handle<ka::Object> followed_;
    bool placed_ = false;
    bool closing_ = false;
};

}  // namespace knockabout
