#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace altar {

// A current OpenGL ES 3.0 context: in a resizable window through SDL (swapped with vsync),
// or off-screen on Mesa through EGL's surfaceless platform, where everything is drawn into
// framebuffer objects. Whichever it is, it is made current when created and stays current.
class GlContext {
  public:
    // A window of the size (in window units) with its context; null with the reason.
    static std::unique_ptr<GlContext> window(const std::string& title, int width, int height,
                                             bool fullscreen, std::string* why);
    // A context without any display; null with the reason.
    static std::unique_ptr<GlContext> offscreen(std::string* why);

    virtual ~GlContext() = default;
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // The window, or null off-screen.
    virtual SDL_Window* sdlWindow() const { return nullptr; }
    // Shows the default framebuffer's contents (a window's swap); nothing off-screen.
    virtual void present() {}
    // The renderer the context runs on ("llvmpipe (LLVM 15.0.6, 256 bits)").
    std::string rendererName() const;

  protected:
    GlContext() = default;
};

}  // namespace altar
