// One frame, written down hook by hook: every phase of the frame leaves a line in a journal,
// so moving a phase (timers after the late updates, physics after the updates...) fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world/frame_system.h"
#include "platform/world/world.h"

namespace altar {
namespace {

using Journal = std::vector<std::string>;

// A system that notes each of its frame hooks.
class JournalSystem final : public FrameSystem {
  public:
    explicit JournalSystem(Journal& j) : journal_(j) {}
    void onInput(World&) override { journal_.push_back("input"); }
    void onMainThreadWork(World&) override { journal_.push_back("main-thread work"); }
    void onPhysicsStep(World&, float) override { journal_.push_back("physics step listener"); }
    void onAfterLateUpdate(World&) override { journal_.push_back("after late update"); }
    void onRender(World&) override { journal_.push_back("render"); }
    void onFrameEnd(World&) override { journal_.push_back("frame end"); }

  private:
    Journal& journal_;
};

// A component that notes its own hooks.
class JournalComponent final : public Component {
  public:
    explicit JournalComponent(Journal* j) : journal_(j) {}
    void onStart() override { journal_->push_back("start"); }
    void onPhysicsStep() override { journal_->push_back("component physics step"); }
    void onUpdate() override { journal_->push_back("update"); }
    void onLateUpdate() override { journal_->push_back("late update"); }

  private:
    Journal* journal_;
};

// Notes only its destruction, so it shows where the end of frame removes queued objects.
class DestroyNote final : public Component {
  public:
    explicit DestroyNote(Journal* j) : journal_(j) {}
    void onDestroy() override { journal_->push_back("queued destroy"); }

  private:
    Journal* journal_;
};

TEST(FrameOrder, OneFrameRunsItsPhasesInTheDocumentedOrder) {
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
    world.log().setConsole(false);
    world.addService<JournalSystem>(journal);
    SceneObject& object = world.createObject("Probe");
    object.addComponent<JournalComponent>(&journal);
    SceneObject& doomed = world.createObject("Doomed");
    doomed.addComponent<DestroyNote>(&journal);
    world.destroy(doomed);  // queued now, removed at the end of the frame

    // A frame of exactly one physics step, in which a timer and a tween both come due.
    world.scheduler().after(object, 0.01f, [&journal] { journal.push_back("timer"); });
    world.tweens().value<float>(object, 0.0f, 1.0f, 0.01f, Ease::Linear,
                                [&journal](const float&) { journal.push_back("tween"); });
    world.step(world.time().fixedDeltaTime);

    EXPECT_EQ(journal, (Journal{"input", "main-thread work", "start", "component physics step",
                                "physics step listener", "update", "timer", "tween", "late update",
                                "after late update", "queued destroy", "render", "frame end"}));
}

}  // namespace
}  // namespace altar
