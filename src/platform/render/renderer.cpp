/*
 * Draws the world, debug outlines and UI into an off-screen framebuffer, then serves that one
 * picture to screenshots, pixel queries and the window. The constructor tries a window, falls back
 * to an off-screen context, and leaves gpu_ null if neither the context, the shaders nor the
 * framebuffer can be had; the public methods test that pointer before they touch GL. A frame goes
 * through followWindow(), which matches the target to the window, then the passes in draw(), then
 * captures, then the copy to the window. Reading pixels back is put off until somebody asks, and
 * pixelsCurrent marks whether the copy still matches the target.
 */
#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "platform/camera/camera.h"
#include "platform/camera/camera_system.h"
#include "platform/capture/capture_name.h"
#include "platform/render/fonts.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_context.h"
#include "platform/render/gl/glyph_atlas.h"
#include "platform/render/gl/mesh_drawer.h"
#include "platform/render/gl/painter.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/sprite_textures.h"
#include "platform/render/world_pass.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/preference_store.h"
#include "platform/world/world.h"

namespace altar {

namespace {

// A name as it may be shown in a log line: control characters as \xNN.
std::string printable(std::string_view name) {
    std::string out;
    for (const char ch : name) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the test
        // below 0x20. The cast keeps such bytes as they are, while a newline becomes \x0a.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

// Named outside the file's anonymous namespace: the renderer's GPU state holds one.
namespace render_detail {

// The frame every pass draws into: colour and depth of the framebuffer's own size.
struct FrameTarget {
    GlFramebuffer framebuffer;
    GlRenderbuffer colour;
    GlRenderbuffer depth;
    int width = 0;
    int height = 0;

    // Needs a current context and leaves the new framebuffer bound. The size is recorded even when
    // the result is false, so callers build into a fresh target or give up the whole Gpu on
    // failure.
    bool make(int w, int h) {
        GLuint ids[2] = {};
        glGenRenderbuffers(2, ids);
        colour.reset(ids[0]);
        depth.reset(ids[1]);
        glBindRenderbuffer(GL_RENDERBUFFER, colour.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        GLuint fb = 0;
        glGenFramebuffers(1, &fb);
        framebuffer.reset(fb);
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colour.id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.id());
        width = w;
        height = h;
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
};

}  // namespace render_detail

using render_detail::FrameTarget;

// Everything that lives on the GL context, destroyed before it.
struct Renderer::Gpu {
    std::unique_ptr<GlContext> context;
    FrameTarget target;
    std::unique_ptr<SpriteTextures> sprites;
    std::unique_ptr<GlyphAtlas> glyphs;
    std::unique_ptr<Painter> painter;
    std::unique_ptr<MeshDrawer> meshes;
    WorldPass worldPass;
    mutable std::vector<unsigned char> pixels;  // the last frame read back
    // Cleared whenever the target is redrawn or replaced. Both fields are mutable because the
    // const framePixels() fills them on demand.
    mutable bool pixelsCurrent = false;

    ~Gpu() {
        // The GL objects go while their context is still current.
        meshes.reset();
        // The painter was built from the atlas and the sprite textures, so it is destroyed ahead
        // of them.
        painter.reset();
        glyphs.reset();
        sprites.reset();
        target = FrameTarget{};
        context.reset();
    }
};

Renderer::Renderer(World& world, RendererSettings settings)
    : world_(world), settings_(std::move(settings)) {
    // Exposed before any early return, so the service can be found even when no context is made.
    world_.exposeService<ScreenCapture>(*this);
    if (settings_.rememberWindow && !settings_.headless) {
        if (const auto* prefs = world_.service<PreferenceStore>()) {
            // A stored size too small to play in is taken as the smallest playable one.
            settings_.width = std::max(320, prefs->getInt(kWidthKey, settings_.width));
            // The floor also applies to the fallback value: with nothing stored and a height of
            // 100 in the settings, the window opens 180 high.
            settings_.height = std::max(180, prefs->getInt(kHeightKey, settings_.height));
            settings_.fullscreen = prefs->getInt(kFullscreenKey, settings_.fullscreen ? 1 : 0) != 0;
        }
    }
    // Comes after the preferences so that stored sizes are bounded too. The lower bound of 1 keeps
    // the framebuffer from having an empty side.
    settings_.width = std::clamp(settings_.width, 1, 16384);
    settings_.height = std::clamp(settings_.height, 1, 16384);
    // Made before the context and owned outside Gpu, so measure() works for layout even when
    // nothing can be drawn.
    fonts_ = std::make_unique<Fonts>(settings_.textFont, settings_.emojiFont, world_.log());
    IMG_Init(IMG_INIT_PNG);

    auto gpu = std::make_unique<Gpu>();
    std::string why;
    if (!settings_.headless) {
        gpu->context = GlContext::window(settings_.title, settings_.width, settings_.height,
                                         settings_.fullscreen, &why);
        if (!gpu->context) {
            world_.log().info("Renderer: " + why + "; drawing off-screen");
        }
    }
    // Reached both in headless mode and after a window could not be opened; only a failure here is
    // final.
    if (!gpu->context) {
        std::string offscreenWhy;
        gpu->context = GlContext::offscreen(&offscreenWhy);
        if (!gpu->context) {
            failure_ = "no OpenGL ES 3.0 context can be made (" + offscreenWhy + ")";
            world_.log().error("Renderer: " + failure_);
            // The object still counts as constructed, so its destructor runs and IMG_Quit() pairs
            // with the IMG_Init() above.
            return;
        }
    }
    gpu->sprites = std::make_unique<SpriteTextures>(*fonts_, settings_.contentRoot, world_.log());
    // The callback keeps the address of the Gpu itself, which does not change when the unique_ptr
    // is moved into gpu_. It tests painter because the atlas is built first.
    Gpu* raw = gpu.get();
    gpu->glyphs = std::make_unique<GlyphAtlas>(*fonts_, [raw] {
        if (raw->painter) {
            raw->painter->flush();
        }
    });
    gpu->painter = std::make_unique<Painter>(*fonts_, *gpu->sprites, *gpu->glyphs, &why);
    if (gpu->painter->ready()) {
        gpu->meshes = std::make_unique<MeshDrawer>(&why);
    }
    // The order of the tests matters: meshes is still null when the painter is not ready.
    if (!gpu->painter->ready() || !gpu->meshes->ready()) {
        failure_ = "the shaders do not build: " + why;
        world_.log().error("Renderer: " + failure_);
        return;
    }
    // From here a non-null gpu_ means that context, painter and meshes all work. followWindow()
    // reads gpu_, so the move must come before it.
    gpu_ = std::move(gpu);
    followWindow();
    // In a window followWindow() has normally made the target already. This covers off-screen
    // drawing, and a window that did not yet report a usable size.
    if (!gpu_->target.framebuffer) {
        const int w =
            static_cast<int>(std::lround(static_cast<float>(settings_.width) * pixelScale_));
        const int h =
            static_cast<int>(std::lround(static_cast<float>(settings_.height) * pixelScale_));
        if (!gpu_->target.make(w, h)) {
            failure_ = "the frame's framebuffer is incomplete";
            world_.log().error("Renderer: " + failure_);
            gpu_.reset();
            return;
        }
    }
    if (auto* cameras = world_.service<CameraSystem>()) {
        cameras->setScreenSize(
            {static_cast<float>(settings_.width), static_cast<float>(settings_.height)});
    }
}

Renderer::~Renderer() {
    // Members are destroyed only after this body, which would be after IMG_Quit(). The explicit
    // reset lets the GL objects and the context go first.
    gpu_.reset();
    IMG_Quit();
}

bool Renderer::windowed() const {
    return gpu_ != nullptr && gpu_->context->sdlWindow() != nullptr;
}

// Polls the window at the start of each draw instead of relying on events. Window units and
// drawable pixels are compared separately: a 960x540 window with a 1920x1080 drawable gives a
// pixelScale_ of 2.
void Renderer::followWindow() {
    SDL_Window* window = gpu_ != nullptr ? gpu_->context->sdlWindow() : nullptr;
    if (window == nullptr) {
        return;
    }
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    // A window without area keeps the last size and target, and the division by h below stays
    // defined.
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) {
        return;
    }
    // The drawable can change while the window size does not, for instance with another display
    // scale. The target is then rebuilt, but nothing is stored and the resize handler is not
    // called.
    const bool sizeChanged = w != settings_.width || h != settings_.height;
    if (!sizeChanged && gpu_->target.framebuffer && pw == gpu_->target.width &&
        ph == gpu_->target.height) {
        return;
    }
    settings_.width = w;
    settings_.height = h;
    pixelScale_ = static_cast<float>(ph) / static_cast<float>(h);
    // Built beside the old target and moved in only when complete, so a failure leaves a usable
    // framebuffer in place.
    FrameTarget fresh;
    if (fresh.make(pw, ph)) {
        gpu_->target = std::move(fresh);
    } else {
        world_.log().error("Renderer: the frame's framebuffer is incomplete at " +
                           std::to_string(pw) + "x" + std::to_string(ph));
    }
    gpu_->pixelsCurrent = false;
    if (sizeChanged) {
        remember();
        if (onResize_) {
            onResize_(w, h);
        }
    }
}

// For off-screen use only, since a window's size is taken from the window itself. Sizes above
// 16384 are cut to that, and the handler gets the size after the cut.
void Renderer::resize(int width, int height) {
    if (gpu_ == nullptr || windowed() || width <= 0 || height <= 0) {
        return;
    }
    settings_.width = std::min(width, 16384);
    settings_.height = std::min(height, 16384);
    FrameTarget fresh;
    if (fresh.make(settings_.width, settings_.height)) {
        gpu_->target = std::move(fresh);
    }
    gpu_->pixelsCurrent = false;
    if (onResize_) {
        onResize_(settings_.width, settings_.height);
    }
}

void Renderer::setFullscreen(bool on) {
    SDL_Window* window = windowed() ? gpu_->context->sdlWindow() : nullptr;
    if (window == nullptr) {
        return;
    }
    // Only the step from windowed to fullscreen records the size. A second call with true would
    // otherwise overwrite it with the size of the screen.
    if (on && !settings_.fullscreen) {
        windowedSize_ = {settings_.width, settings_.height};
    }
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        world_.log().error(std::string("Renderer: cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // The recorded width is still 0 when the window was opened in fullscreen; the window system
    // then picks the size.
    if (!on && settings_.fullscreen && windowedSize_.first > 0) {
        // Back to the size the window had, whether or not the window system restores it.
        SDL_SetWindowSize(window, windowedSize_.first, windowedSize_.second);
    }
    // Set before followWindow() next sees the fullscreen size, so that remember() does not store
    // that as the window's width and height.
    settings_.fullscreen = on;
    remember();
}

void Renderer::remember() {
    if (!settings_.rememberWindow || !windowed()) {
        return;
    }
    auto* prefs = world_.service<PreferenceStore>();
    if (prefs == nullptr || prefs->readOnly()) {
        return;
    }
    prefs->setInt(kFullscreenKey, settings_.fullscreen ? 1 : 0);
    // A fullscreen size is the screen's: the window keeps the size it had before.
    if (!settings_.fullscreen) {
        prefs->setInt(kWidthKey, settings_.width);
        prefs->setInt(kHeightKey, settings_.height);
    }
}

Vec2 Renderer::measure(const std::string& text, float fontSize) const {
    return fonts_->measure(text, fontSize);
}

void Renderer::requestCapture(std::filesystem::path path) {
    pendingCaptures_.push_back(std::move(path));
}

bool Renderer::captureName(std::string_view name) {
    return captureName(name, settings_.screenshotFolder);
}

// True means the capture is queued, not that it is on disk; a later failure appears only on the
// log.
bool Renderer::captureName(std::string_view name, const std::filesystem::path& folder) {
    // Checked before the join because operator/ on paths drops the folder when the right side is
    // absolute.
    if (auto problem = captureNameProblem(name)) {
        world_.log().error("Screenshot name \"" + printable(name) + "\" refused: " + *problem);
        return false;
    }
    requestCapture(folder / std::string(name));
    return true;
}

// Needs a non-null gpu_, which the callers ensure. The reference is to one reused buffer, whose
// contents change with the next read after a draw.
const std::vector<unsigned char>& Renderer::framePixels() const {
    Gpu& gpu = *gpu_;
    if (!gpu.pixelsCurrent) {
        const int w = gpu.target.width, h = gpu.target.height;
        std::vector<unsigned char> raw(static_cast<std::size_t>(w) * h * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.target.framebuffer.id());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        // GL's rows count from the bottom; pictures' from the top.
        gpu.pixels.resize(raw.size());
        const std::size_t row = static_cast<std::size_t>(w) * 4;
        for (int y = 0; y < h; ++y) {
            // With h = 540, picture row 0 is copied from GL row 539 and picture row 539 from GL
            // row 0.
            std::copy_n(raw.data() + static_cast<std::size_t>(h - 1 - y) * row, row,
                        gpu.pixels.data() + static_cast<std::size_t>(y) * row);
        }
        for (std::size_t i = 3; i < gpu.pixels.size(); i += 4) {
            gpu.pixels[i] = 255;  // the frame is opaque
        }
        gpu.pixelsCurrent = true;
    }
    return gpu.pixels;
}

Color Renderer::pixel(int x, int y) const {
    if (gpu_ == nullptr || x < 0 || y < 0 || x >= settings_.width || y >= settings_.height) {
        return Color::clear();
    }
    const auto& pixels = framePixels();
    // Samples the centre of the screen pixel. At a scale of 1.5, x = 3 gives 3.5 * 1.5 = 5.25, so
    // framebuffer column 5; the min keeps rounding from stepping past the last column.
    const int px = std::min(gpu_->target.width - 1,
                            static_cast<int>((static_cast<float>(x) + 0.5f) * pixelScale_));
    const int py = std::min(gpu_->target.height - 1,
                            static_cast<int>((static_cast<float>(y) + 0.5f) * pixelScale_));
    const unsigned char* p =
        pixels.data() + (static_cast<std::size_t>(py) * gpu_->target.width + px) * 4;
    return Color::rgb8(p[0], p[1], p[2], p[3]);
}

Color Renderer::windowPixel(int x, int y) const {
    if (gpu_ == nullptr || windowPixels_.empty() || x < 0 || y < 0 || x >= settings_.width ||
        y >= settings_.height) {
        return Color::clear();
    }
    const int w = gpu_->target.width, h = gpu_->target.height;
    const int px = std::min(w - 1, static_cast<int>((static_cast<float>(x) + 0.5f) * pixelScale_));
    const int py = std::min(h - 1, static_cast<int>((static_cast<float>(y) + 0.5f) * pixelScale_));
    // This buffer keeps GL's bottom-first rows, so the flip happens in the index instead of in a
    // copy.
    const std::size_t at = (static_cast<std::size_t>(h - 1 - py) * w + px) * 4;
    // The buffer dates from the last read back and can be smaller than the present target after a
    // resize.
    if (at + 3 >= windowPixels_.size()) {
        return Color::clear();
    }
    return Color::rgb8(windowPixels_[at], windowPixels_[at + 1], windowPixels_[at + 2], 255);
}

namespace {

// An SDL stream that appends what is written to a string: the PNG is encoded in memory and
// then written with writeFileAtomically, so a full disk leaves no partial file behind.
SDL_RWops* stringWriter(std::string& out) {
    // The stream only borrows the string, which must outlive it. Closing the stream frees the
    // SDL_RWops and leaves the string to its owner.
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // libpng only asks where the stream stands; writing always appends.
        const auto size = static_cast<std::string*>(self->hidden.unknown.data1)->size();
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(size) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // SDL expects the number of objects written, not bytes, so the full count reports success.
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

void Renderer::saveCaptures() {
    if (pendingCaptures_.empty()) {
        return;
    }
    // One read back serves all the queued paths, and later pixel() calls on the same frame reuse
    // it.
    const auto& pixels = framePixels();
    // A screenshot has the frame's size in framebuffer pixels.
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(pixels.data()), gpu_->target.width, gpu_->target.height, 32,
        gpu_->target.width * 4, SDL_PIXELFORMAT_RGBA32));
    // The first surface borrows the pixel buffer without copying it, while this conversion makes
    // its own copy and drops alpha, so the PNG has three channels.
    SurfacePtr rgb(frame ? SDL_ConvertSurfaceFormat(frame.get(), SDL_PIXELFORMAT_RGB24, 0)
                         : nullptr);
    for (const auto& path : pendingCaptures_) {
        std::error_code ec;
        if (path.has_parent_path()) {
            // The error code keeps this from throwing. A folder that could not be made shows up as
            // a failed write below, which is logged.
            std::filesystem::create_directories(path.parent_path(), ec);
        }
        std::string png;
        SDL_RWops* out = stringWriter(png);
        // The final 1 makes SDL_image close the stream, so it is not freed here. The encoded bytes
        // stay in png.
        if (!rgb || out == nullptr || IMG_SavePNG_RW(rgb.get(), out, 1) != 0) {
            world_.log().error("Screenshot \"" + path.string() + "\" failed: " + IMG_GetError());
            continue;
        }
        std::string error;
        if (!writeFileAtomically(path, png, &error)) {
            world_.log().error("Screenshot \"" + path.string() + "\" failed: " + error);
            continue;
        }
        world_.log().info("Screenshot saved to " + path.string());
        saved_.push_back(path);
    }
    // Failed paths are dropped along with the saved ones, so an unwritable folder does not cause a
    // new attempt each frame.
    pendingCaptures_.clear();
}

// Needs a non-null gpu_. It neither saves, shows nor counts the frame, which lets onSceneLoaded()
// and drawOnly() share it with onRender().
void Renderer::draw(World& world) {
    followWindow();
    Gpu& gpu = *gpu_;
    gpu.pixelsCurrent = false;
    gpu.painter->resetDrawCalls();
    gpu.meshes->resetDrawCalls();
    gpu.painter->timing().reset();
    gpu.meshes->timing().reset();
    const Vec2 screen{static_cast<float>(settings_.width), static_cast<float>(settings_.height)};
    // Set before the camera's projection is taken below, so the projection can follow a window
    // that was just resized.
    if (auto* cameras = world.service<CameraSystem>()) {
        cameras->setScreenSize(screen);
    }
    const Camera* cam = Camera::main(world);
    const Color bg = cam != nullptr ? cam->backgroundColor : settings_.background;
    gpu.meshes->timing().run([&] {
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.target.framebuffer.id());
        glViewport(0, 0, gpu.target.width, gpu.target.height);
        // glClear obeys the scissor test and the depth mask, so state left by the previous frame
        // could leave part of the colour or depth uncleared.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(bg.r, bg.g, bg.b, 1);
        glDepthMask(GL_TRUE);
        glClearDepthf(1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the frame stays opaque: drawing at alpha 0.25 over 1
        // gives 0.25 + 1 * 0.75 = 1. The colour factors alone would give 0.0625 + 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    });
    // Positions are given in screen pixels while the viewport is in framebuffer pixels; the scale
    // links the two.
    gpu.painter->begin(screen, pixelScale_);
    if (cam != nullptr) {
        Projection view = cam->projection();
        view.screen = screen;
        gpu.worldPass.draw(world, view, *gpu.painter, *gpu.meshes);
        if (debugShapesEnabled_ && debugShapes_) {
            gpu.worldPass.drawDebug(debugShapes_(), view, *gpu.painter);
        }
    }
    // The UI: its own pass on top, in the order of its commands.
    gpu.meshes->timing().run([] {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
    });
    gpu.painter->setDepth(0);
    // A set provider wins even when it returns null: no overlay is drawn then, and overlay_ is not
    // used instead.
    const DrawList* overlay = overlayProvider_ ? overlayProvider_() : overlay_;
    if (overlay != nullptr) {
        gpu.painter->run(*overlay);
    }
    // Has to come before the totals are read, so that what is still queued is drawn and counted in
    // this frame.
    gpu.painter->flush();
    drawCalls_ = gpu.painter->drawCalls() + gpu.meshes->drawCalls();
    drawCallSeconds_ = gpu.painter->timing().seconds() + gpu.meshes->timing().seconds();
}

std::size_t Renderer::worldItemsDrawn() const {
    return gpu_ != nullptr ? gpu_->worldPass.lastItemCount() : 0;
}

void Renderer::drawOnly(World& world) {
    if (gpu_ != nullptr) {
        draw(world);
    }
}

void Renderer::setTimeDrawCalls(bool on) {
    if (gpu_ != nullptr) {
        gpu_->painter->timing().setEnabled(on);
        gpu_->meshes->timing().setEnabled(on);
    }
}

void Renderer::finish() {
    if (gpu_ != nullptr) {
        glFinish();
    }
}

void Renderer::onSceneLoaded(World& world) {
    if (gpu_ == nullptr) {
        return;
    }
    // A rehearsal of the new scene's first frame, neither shown nor saved nor counted: the
    // fonts are opened and the glyphs and sprites of what is on screen made while the scene
    // loads, so its first frame costs what any other does.
    draw(world);
}

void Renderer::onRender(World& world) {
    if (gpu_ == nullptr) {
        // Requests made without a GPU are discarded here, so the queue cannot grow for the whole
        // run.
        pendingCaptures_.clear();
        return;
    }
    draw(world);
    // Reads the off-screen target, so the picture does not depend on the window being visible or
    // covered.
    saveCaptures();
    if (gpu_->context->sdlWindow() != nullptr) {
        // The finished frame, copied pixel for pixel into the window's framebuffer.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->target.framebuffer.id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Source and destination rectangles are equal, since followWindow() sizes the target to
        // the window's drawable; nothing is scaled.
        glBlitFramebuffer(0, 0, gpu_->target.width, gpu_->target.height, 0, 0, gpu_->target.width,
                          gpu_->target.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Must happen before present(): after a buffer swap the contents of the back buffer are no
        // longer defined.
        if (windowReadBack_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            windowPixels_.resize(static_cast<std::size_t>(gpu_->target.width) *
                                 gpu_->target.height * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, gpu_->target.width, gpu_->target.height, GL_RGBA, GL_UNSIGNED_BYTE,
                         windowPixels_.data());
        }
        gpu_->context->present();
    }
    // Counts off-screen frames as well as shown ones, but not rehearsals or drawOnly() calls.
    ++framesDrawn_;
}

}  // namespace altar
