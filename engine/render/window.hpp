// The game window: SDL2 with an OpenGL 3.3 core context, or OpenGL ES 3.0 where core is not to be
// had. Works with SDL_VIDEODRIVER=offscreen, where there is no display at all.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;
union SDL_Event;

namespace ka {

struct Screen;

struct WindowOptions {
    std::string title = "Knockabout";
    int width = 1280;  // in screen units; the drawable may have more pixels on high-DPI screens
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    // nullptr, with one log line saying why, when no window or GL context can be made.
    static std::unique_ptr<Window> open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles what is the window's own business (close, minimise) and hands every event on; the
    // app owns the loop and decides what input means.
    void poll_events(const std::function<void(const SDL_Event&)>& forward);
    bool close_requested() const { return close_requested_; }
    bool minimised() const { return minimised_; }

    void toggle_fullscreen();
    bool fullscreen() const { return fullscreen_; }
    void set_vsync(bool on);

    // Drawable size in pixels, and the world's screen service kept in step with it.
    glm::ivec2 drawable_size() const;
    void update_screen(Screen& screen) const;

    bool is_gles() const { return gles_; }
    // "OpenGL 4.5 (Core Profile) Mesa ..." for logs.
    const std::string& gl_description() const { return description_; }
    void swap();

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool fullscreen_ = false;
    bool close_requested_ = false;
    bool minimised_ = false;
    std::string description_;
};

}  // namespace ka
