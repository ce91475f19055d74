// Opening the SDL window and its GL context, trying desktop GL 3.3 core first and GLES 3.0 second.
#include "engine/render/window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/log.hpp"
#include "engine/core/screen.hpp"

namespace ka {

namespace {

// Makes an SDL window with a GL context, tries desktop GL and then GLES, and turns SDL events into
// flags the app can ask for. The attributes set here must be in place before a window is created,
// so the opening loop sets them first and makes a fresh window for each attempt. A Window that
// exists holds one reference on the video subsystem, which its destructor gives back after the
// context and the window.
void request_context(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error(std::string("window: no video: ") + SDL_GetError());
        return nullptr;
    }
    // From here on an early return runs the destructor, which balances the SDL_InitSubSystem call;
    // the return above comes before that, as there is nothing to balance.
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::string failures;
    for (bool gles : {false, true}) {
        request_context(gles);
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
        if (!w->window_) {
            failures += std::string(gles ? " GLES 3.0: " : " GL 3.3 core: ") + SDL_GetError();
            continue;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->gles_ = gles;
            break;
        }
        failures += std::string(gles ? " GLES 3.0: " : " GL 3.3 core: ") + SDL_GetError();
        SDL_DestroyWindow(w->window_);
        // Cleared so that the destructor does not destroy the same window again when this was the
        // last attempt.
        w->window_ = nullptr;
    }
    if (!w->context_) {
        log::error("window: no GL context could be made;" + failures);
        return nullptr;  // the destructor closes the video subsystem
    }
    w->fullscreen_ = options.fullscreen;
    // Needs a current context, as does glGetString below; SDL_GL_CreateContext has just made this
    // one current.
    w->set_vsync(options.vsync);
    w->description_ = std::string(w->gles_ ? "OpenGL ES " : "OpenGL ") +
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    log::info("window: " + w->description_);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Empties the queue in one call. A close request stays set once seen, and an empty forward is
// allowed.
void Window::poll_events(const std::function<void(const SDL_Event&)>& forward) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) close_requested_ = true;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) close_requested_ = true;
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimised_ = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                minimised_ = false;
        }
        if (forward) forward(e);
    }
}

void Window::toggle_fullscreen() {
    const bool wanted = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::error(std::string("window: fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    // Changed only after SDL accepted the switch, so a failed one leaves the flag matching the
    // window.
    fullscreen_ = wanted;
}

void Window::set_vsync(bool on) {
    // Adaptive sync first; a driver without any swap control simply runs free.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // With on true this is reached only when adaptive sync was refused, and asks for ordinary
    // vsync.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

glm::ivec2 Window::drawable_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// A drawable with a zero side leaves the last size in place, so the screen does not get a zero
// from here.
void Window::update_screen(Screen& screen) const {
    const glm::ivec2 size = drawable_size();
    if (size.x > 0 && size.y > 0) {
        screen.width = size.x;
        screen.height = size.y;
    }
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace ka
