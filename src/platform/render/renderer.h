#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/capture/screen_capture.h"
#include "platform/math/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/fonts.h"
#include "platform/render/outline_shape.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/sprite_textures.h"
#include "platform/render/surface_painter.h"
#include "platform/render/world_pass.h"
#include "platform/world/frame_system.h"

namespace altar {

class World;

struct RendererSettings {
    int width = 960;
    int height = 540;
    bool headless = false;  // never open a window, even with a display
    std::string title = "altarcraft";
    std::filesystem::path contentRoot;  // sprite files are relative to it
    std::filesystem::path screenshotFolder = ".";
    std::filesystem::path textFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    Color background = Color::rgb8(20, 22, 28);  // behind everything when no camera is active
};

// Draws each frame at the end of the world's frame: the world as the active camera sees it,
// then debug outlines when they are on, then the UI's draw list on top. Every frame is drawn
// into one software surface of the window's size; in window mode that surface is then shown
// in the window, in off-screen mode (headless, or when no display can be opened) it is all
// there is. Screenshots save that surface, so they are the same in both modes and show what
// the player sees.
class Renderer : public FrameSystem, public TextMeasurer, public ScreenCapture {
  public:
    Renderer(World& world, RendererSettings settings = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool windowed() const { return window_ != nullptr; }
    int width() const { return settings_.width; }
    int height() const { return settings_.height; }
    SDL_Window* window() const { return window_.get(); }

    // The UI's draw list, drawn over the world each frame. A provider is asked every frame
    // and wins over a fixed list.
    void setOverlay(const DrawList* overlay) { overlay_ = overlay; }
    void setOverlayProvider(std::function<const DrawList*()> provider) {
        overlayProvider_ = std::move(provider);
    }

    // Outlines of shapes from another layer (the physics colliders), drawn while enabled.
    void setDebugShapesProvider(std::function<std::vector<OutlineShape>()> provider) {
        debugShapes_ = std::move(provider);
    }
    void setDebugShapesEnabled(bool enabled) { debugShapesEnabled_ = enabled; }
    bool debugShapesEnabled() const { return debugShapesEnabled_; }

    // Saves the frame being drawn (or, once this frame is drawn, the next one) as a PNG at
    // the path; folders are created as needed.
    void requestCapture(std::filesystem::path path);
    // The same under the screenshot folder, for a name from outside: a plain file name only.
    // Anything else is refused with an error line and false.
    bool captureName(std::string_view name) override;
    // The same into another folder (a scene's own export folder).
    bool captureName(std::string_view name, const std::filesystem::path& folder) override;
    const std::filesystem::path& screenshotFolder() const { return settings_.screenshotFolder; }
    void setScreenshotFolder(std::filesystem::path folder) {
        settings_.screenshotFolder = std::move(folder);
    }
    // Paths written so far, in order; failures are logged and not listed.
    const std::vector<std::filesystem::path>& savedCaptures() const { return saved_; }

    // Real font metrics for the UI's layout.
    Vec2 measure(const std::string& text, float fontSize) const override;

    // The finished frame, for reading pixels back.
    const SDL_Surface* frame() const { return surface_.get(); }
    Color pixel(int x, int y) const;
    std::int64_t framesDrawn() const { return framesDrawn_; }

    void onSceneLoaded(World& world) override;
    void onRender(World& world) override;

  private:
    void draw(World& world);
    void openWindow();
    void saveCaptures();

    World& world_;
    RendererSettings settings_;
    std::unique_ptr<SdlSubsystem> video_;
    WindowPtr window_;
    SurfacePtr surface_;
    SdlRendererPtr renderer_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<SpriteTextures> sprites_;
    std::unique_ptr<SurfacePainter> painter_;
    WorldPass worldPass_;
    const DrawList* overlay_ = nullptr;
    std::function<const DrawList*()> overlayProvider_;
    std::function<std::vector<OutlineShape>()> debugShapes_;
    bool debugShapesEnabled_ = false;
    std::vector<std::filesystem::path> pendingCaptures_;
    std::vector<std::filesystem::path> saved_;
    std::int64_t framesDrawn_ = 0;
};

}  // namespace altar
