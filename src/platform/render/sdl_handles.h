#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace altar {

// Owning pointers for SDL objects: each is released exactly once, by its own SDL call.
struct SdlDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

// Keeps an SDL subsystem started for as long as it lives (SDL counts the starts).
class SdlSubsystem {
  public:
    explicit SdlSubsystem(Uint32 flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
    ~SdlSubsystem() {
        if (flags_ != 0) {
            SDL_QuitSubSystem(flags_);
        }
    }
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;
    bool started() const { return flags_ != 0; }

  private:
    Uint32 flags_;
};

// Keeps the font library started (it counts its starts too).
class TtfLibrary {
  public:
    TtfLibrary() : started_(TTF_Init() == 0) {}
    ~TtfLibrary() {
        if (started_) {
            TTF_Quit();
        }
    }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
    bool started() const { return started_; }

  private:
    bool started_;
};

}  // namespace altar
