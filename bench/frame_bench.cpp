// Frame loop costs: update dispatch against a plain loop of virtual calls, finding components
// by type, and how the frame cost grows with the number of objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/world/world.h"

namespace altar {
namespace {

struct Ticker : Component {
    int ticks = 0;
    void onUpdate() override { benchmark::DoNotOptimize(++ticks); }
};
struct Rare : Component {};

// The baseline the frame loop is measured against: the same components in a vector, each
// called through its virtual update.
void PlainVirtualLoop(benchmark::State& state) {
    World world;
    std::vector<Component*> items;
    for (int i = 0; i < state.range(0); ++i) {
        items.push_back(&world.createObject("T").addComponent<Ticker>());
    }
    for (auto _ : state) {
        for (Component* c : items) {
            c->onUpdate();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PlainVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000);

// A whole frame of the world with only updating components: starts are done, no timers.
void FrameLoopDispatch(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) {
        world.createObject("T").addComponent<Ticker>();
    }
    world.step(0.02f);
    for (auto _ : state) {
        world.step(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameLoopDispatch)->Arg(1000)->Arg(10000)->Arg(100000);

// Finding the few components of one type among many others.
void FindAllOfOneType(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) {
        world.createObject("T").addComponent<Ticker>();
    }
    for (int i = 0; i < 10; ++i) {
        world.createObject("R").addComponent<Rare>();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.findAll<Rare>());
    }
}
BENCHMARK(FindAllOfOneType)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace altar
