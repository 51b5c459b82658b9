#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/capture/screen_capture.h"
#include "platform/math/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/outline_shape.h"
#include "platform/world/frame_system.h"

namespace altar {

class Fonts;
class World;

struct RendererSettings {
    int width = 960;  // the frame, or the window's first size
    int height = 540;
    bool headless = false;  // never open a window, even with a display
    bool fullscreen = false;
    // Window size and fullscreen are kept in the preference store (when there is one) and
    // the window opens as it was left.
    bool rememberWindow = false;
    std::string title = "altarcraft";
    std::filesystem::path contentRoot;  // sprite files are relative to it
    std::filesystem::path screenshotFolder = ".";
    // Empty: found through fontconfig (DejaVu Sans, Noto Color Emoji).
    std::filesystem::path textFont;
    std::filesystem::path emojiFont;
    Color background = Color::rgb8(20, 22, 28);  // behind everything when no camera is active
};

// Draws each frame at the end of the world's frame with OpenGL ES 3.0: the world as the
// active camera sees it, then debug outlines when they are on, then the UI's draw list on
// top. Every frame is drawn into a framebuffer object with a depth buffer; in a window it is
// then copied to the window and shown (with vsync), off-screen (headless, or when no window
// can be opened) it is drawn on Mesa through EGL without any display. Screenshots read the
// finished frame back, so they are the same in both modes and show what the player sees.
class Renderer : public FrameSystem, public TextMeasurer, public ScreenCapture {
  public:
    // The preference keys of the remembered window.
    static constexpr const char* kWidthKey = "window.width";
    static constexpr const char* kHeightKey = "window.height";
    static constexpr const char* kFullscreenKey = "window.fullscreen";

    Renderer(World& world, RendererSettings settings = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when no GL context could be made at all (the reason is on the log and in
    // failure()); then nothing is drawn and no screenshot is saved.
    bool ready() const { return gpu_ != nullptr; }
    const std::string& failure() const { return failure_; }
    bool windowed() const;
    // The frame's size in screen pixels (the window's size in window units).
    int width() const { return settings_.width; }
    int height() const { return settings_.height; }
    // Framebuffer pixels per screen pixel (above 1 on high-density displays).
    float pixelScale() const { return pixelScale_; }

    bool fullscreen() const { return settings_.fullscreen; }
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!settings_.fullscreen); }
    // Called with the new size whenever the window's size changes.
    void setResizeHandler(std::function<void(int width, int height)> handler) {
        onResize_ = std::move(handler);
    }
    // Off-screen frames change size only when told.
    void resize(int width, int height);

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

    // A pixel of the finished frame (screen pixels from the top left); clear outside it.
    Color pixel(int x, int y) const;
    std::int64_t framesDrawn() const { return framesDrawn_; }
    // GL draw calls of the last frame drawn, world and UI together.
    int drawCalls() const { return drawCalls_; }
    // World items (meshes, sprites, lines, particle effects, labels) the last frame drew:
    // those wholly outside the camera's view are not among them.
    std::size_t worldItemsDrawn() const;
    // While on, each frame shown in the window is also read back from the window's own
    // framebuffer (for checks that the window shows the frame).
    void setWindowReadBack(bool on) { windowReadBack_ = on; }
    // The window's last frame read back: a pixel, clear when there is none.
    Color windowPixel(int x, int y) const;
    // Draws the frame as onRender does, without showing, saving or counting it.
    void drawOnly(World& world);
    // Waits until the GL has finished all drawing asked so far.
    void finish();
    // While on, the calling thread's CPU time inside the GL calls that set up and issue
    // draws is measured (the driver's own work there, on a software GL its vertex stage):
    // drawCallSeconds() gives it for the last frame drawn.
    void setTimeDrawCalls(bool on);
    double drawCallSeconds() const { return drawCallSeconds_; }

    void onSceneLoaded(World& world) override;
    void onRender(World& world) override;

  private:
    struct Gpu;

    void draw(World& world);
    void followWindow();
    void remember();
    void saveCaptures();
    // The finished frame as RGBA rows, top row first, screen-sized at the framebuffer's scale.
    const std::vector<unsigned char>& framePixels() const;

    World& world_;
    RendererSettings settings_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<Gpu> gpu_;
    std::string failure_;
    float pixelScale_ = 1;
    const DrawList* overlay_ = nullptr;
    std::function<const DrawList*()> overlayProvider_;
    std::function<std::vector<OutlineShape>()> debugShapes_;
    std::function<void(int, int)> onResize_;
    bool debugShapesEnabled_ = false;
    std::vector<std::filesystem::path> pendingCaptures_;
    std::vector<std::filesystem::path> saved_;
    std::int64_t framesDrawn_ = 0;
    int drawCalls_ = 0;
    double drawCallSeconds_ = 0;
    std::pair<int, int> windowedSize_{0, 0};  // the window's size before fullscreen
    bool windowReadBack_ = false;
    std::vector<unsigned char> windowPixels_;  // bottom row first, as GL reads them
};

}  // namespace altar
