#include "platform/render/gl/gl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/render/gl/gl.h"

namespace altar {

namespace {

// Off-screen: an EGL display on Mesa's surfaceless platform, a context with no surface.
class EglContext final : public GlContext {
  public:
    EglContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
    // The display stays initialised for the rest of the process (the next context takes it
    // up again at no cost): terminating it unloads the driver, whose few blocks held by its own
    // globals would then read as leaks of an unknown module.
    ~EglContext() override {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        eglReleaseThread();
    }

  private:
    EGLDisplay display_;
    EGLContext context_;
};

std::string eglFailure(const char* step) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(step) + " failed (EGL error " + code + ")";
}

// A window and its GL context, through SDL.
class SdlGlContext final : public GlContext {
  public:
    SdlGlContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    ~SdlGlContext() override {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* sdlWindow() const override { return window_; }
    void present() override { SDL_GL_SwapWindow(window_); }

  private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

}  // namespace

std::unique_ptr<GlContext> GlContext::offscreen(std::string* why) {
    std::string unused;
    std::string& reason = why != nullptr ? *why : unused;
    // llvmpipe's rasteriser threads split the frame into tiles whose results do not depend on
    // the thread count; the count is still pinned so every run works alike.
    setenv("LP_NUM_THREADS", "2", 0);
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        reason = "EGL has no eglGetPlatformDisplayEXT";
        return nullptr;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        reason = eglFailure("eglGetPlatformDisplayEXT(surfaceless)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (eglInitialize(display, &major, &minor) == EGL_FALSE) {
        reason = eglFailure("eglInitialize");
        return nullptr;
    }
    if (eglBindAPI(EGL_OPENGL_ES_API) == EGL_FALSE) {
        reason = eglFailure("eglBindAPI");
        eglTerminate(display);
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (eglChooseConfig(display, configAttributes, &config, 1, &count) == EGL_FALSE || count < 1) {
        reason = "no EGL configuration renders OpenGL ES 3";
        eglTerminate(display);
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        reason = eglFailure("eglCreateContext");
        eglTerminate(display);
        return nullptr;
    }
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_FALSE) {
        reason = eglFailure("eglMakeCurrent without a surface");
        eglDestroyContext(display, context);
        eglTerminate(display);
        return nullptr;
    }
    return std::unique_ptr<GlContext>(new EglContext(display, context));
}

std::unique_ptr<GlContext> GlContext::window(const std::string& title, int width, int height,
                                             bool fullscreen, std::string* why) {
    std::string unused;
    std::string& reason = why != nullptr ? *why : unused;
    // EGL under X11 too, so the window's context comes from the same library as off-screen.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn into a framebuffer object
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) {
        reason = std::string("cannot open a window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        reason = std::string("cannot make an OpenGL ES 3.0 context (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);  // vsync
    return std::unique_ptr<GlContext>(new SdlGlContext(window, context));
}

std::string GlContext::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
}

}  // namespace altar
