#include "platform/render/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/camera/camera.h"
#include "platform/camera/camera_system.h"
#include "platform/capture/capture_name.h"
#include "platform/storage/atomic_file.h"
#include "platform/world/world.h"

namespace altar {

namespace {

// A name as it may be shown in a log line: control characters as \xNN.
std::string printable(std::string_view name) {
    std::string out;
    for (const char ch : name) {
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

Renderer::Renderer(World& world, RendererSettings settings)
    : world_(world), settings_(std::move(settings)) {
    world_.exposeService<ScreenCapture>(*this);
    settings_.width = std::max(1, settings_.width);
    settings_.height = std::max(1, settings_.height);
    if (!settings_.headless) {
        openWindow();
    }
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, settings_.width, settings_.height, 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (surface_) {
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    }
    if (!renderer_) {
        world_.log().error(std::string("Renderer: cannot make the frame surface: ") +
                           SDL_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    fonts_ = std::make_unique<Fonts>(settings_.textFont, settings_.emojiFont, world_.log());
    sprites_ = std::make_unique<SpriteTextures>(renderer_.get(), *fonts_, settings_.contentRoot,
                                                world_.log());
    if (renderer_) {
        painter_ = std::make_unique<SurfacePainter>(renderer_.get(), *fonts_, *sprites_);
    }
    if (auto* cameras = world_.service<CameraSystem>()) {
        cameras->setScreenSize(
            {static_cast<float>(settings_.width), static_cast<float>(settings_.height)});
    }
}

Renderer::~Renderer() = default;

void Renderer::openWindow() {
    video_ = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
    if (!video_->started()) {
        world_.log().info(std::string("Renderer: no display (") + SDL_GetError() +
                          "); drawing off-screen");
        video_.reset();
        return;
    }
    window_.reset(SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, settings_.width, settings_.height,
                                   SDL_WINDOW_SHOWN));
    if (!window_) {
        world_.log().info(std::string("Renderer: cannot open a window (") + SDL_GetError() +
                          "); drawing off-screen");
        video_.reset();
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

bool Renderer::captureName(std::string_view name, const std::filesystem::path& folder) {
    if (auto problem = captureNameProblem(name)) {
        world_.log().error("Screenshot name \"" + printable(name) + "\" refused: " + *problem);
        return false;
    }
    requestCapture(folder / std::string(name));
    return true;
}

Color Renderer::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return Color::clear();
    }
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return Color::rgb8(r, g, b, a);
}

namespace {

// An SDL stream that appends what is written to a string: the PNG is encoded in memory and
// then written with writeFileAtomically, so a full disk leaves no partial file behind.
SDL_RWops* stringWriter(std::string& out) {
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
    for (const auto& path : pendingCaptures_) {
        std::error_code ec;
        if (path.has_parent_path()) {
            std::filesystem::create_directories(path.parent_path(), ec);
        }
        std::string png;
        SDL_RWops* out = stringWriter(png);
        if (out == nullptr || IMG_SavePNG_RW(surface_.get(), out, 1) != 0) {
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
    pendingCaptures_.clear();
}

void Renderer::draw(World& world) {
    if (auto* cameras = world.service<CameraSystem>()) {
        cameras->setScreenSize(
            {static_cast<float>(settings_.width), static_cast<float>(settings_.height)});
    }
    const Camera* cam = Camera::main(world);
    painter_->clear(cam != nullptr ? cam->backgroundColor : settings_.background);
    if (cam != nullptr) {
        Projection view = cam->projection();
        view.screen = {static_cast<float>(settings_.width), static_cast<float>(settings_.height)};
        worldPass_.draw(world, view, *painter_);
        if (debugShapesEnabled_ && debugShapes_) {
            worldPass_.drawDebug(debugShapes_(), view, *painter_);
        }
    }
    const DrawList* overlay = overlayProvider_ ? overlayProvider_() : overlay_;
    if (overlay != nullptr) {
        painter_->run(*overlay);
    }
    SDL_RenderFlush(renderer_.get());
}

void Renderer::onSceneLoaded(World& world) {
    if (!painter_) {
        return;
    }
    // A rehearsal of the new scene's first frame, neither shown nor saved nor counted: the
    // fonts are opened and the glyphs and sprites of what is on screen made while the scene
    // loads, so its first frame costs what any other does.
    draw(world);
    painter_->endFrame();
}

void Renderer::onRender(World& world) {
    if (!painter_) {
        pendingCaptures_.clear();
        return;
    }
    draw(world);
    saveCaptures();
    if (window_) {
        if (SDL_Surface* target = SDL_GetWindowSurface(window_.get())) {
            SDL_BlitSurface(surface_.get(), nullptr, target, nullptr);
            SDL_UpdateWindowSurface(window_.get());
        }
    }
    painter_->endFrame();
    ++framesDrawn_;
}

}  // namespace altar
