// Cost of drawing one frame off-screen: shaded meshes, sprites and a UI overlay of text and
// panels, at the default frame size. Reported as time per frame and frames per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/camera/camera.h"
#include "platform/camera/camera_system.h"
#include "platform/content/sprite.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/world/world.h"

namespace {

using namespace altar;

void BM_RenderFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const int meshes = static_cast<int>(state.range(0));
    World world;
    world.log().setConsole(false);
    world.addService<CameraSystem>(world);
    RendererSettings settings;
    settings.headless = true;
    Renderer& renderer = world.addService<Renderer>(world, settings);
    auto& cam = world.createObject("Main Camera").addComponent<Camera>();
    cam.transform().setPosition({0, 6, -14});
    cam.transform().setLocalEulerAngles({20, 0, 0});
    const PrimitiveMesh shapes[] = {PrimitiveMesh::Cube, PrimitiveMesh::Sphere,
                                    PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder};
    for (int i = 0; i < meshes; ++i) {
        auto& o = createPrimitive(world, shapes[i % 4]);
        o.transform().setPosition({static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10)});
        o.transform().setLocalEulerAngles({0, 17.0f * i, 0});
    }
    Sprite icon;
    icon.glyph = "\xF0\x9F\x8D\x8E";
    for (int i = 0; i < 20; ++i) {
        auto& s = world.createObject("Item").addComponent<SpriteRenderer>();
        s.sprite = &icon;
        s.transform().setPosition({static_cast<float>(i % 5) - 2.5f, 2, static_cast<float>(i / 5)});
    }
    DrawList ui;
    for (int i = 0; i < 12; ++i) {
        const float y = 10 + 40.0f * i;
        ui.rect({10, y, 200, 32}, Color{0, 0, 0, 0.5f});
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.text = "Inventory slot " + std::to_string(i);
        text.rect = {14, y, 192, 32};
        text.align = TextAlign::MiddleLeft;
        ui.add(text);
    }
    renderer.setOverlay(&ui);
    world.step(0.016f);  // first frame loads fonts and sprites
    for (auto _ : state) {
        world.step(0.016f);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
