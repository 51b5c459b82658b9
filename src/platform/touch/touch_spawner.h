#pragma once

#include <functional>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace altar {

// Places copies of its current template where the player touches the play area. A press that
// begins on an armed element's touch trigger and is released over the play area (not over the
// user interface) places one copy on whatever the camera's ray through that point hits first.
// The mouse acts as one touch.
//
// Copies are paid for: every `Arm` brings one unit, every placement spends one. Units not yet
// placed when the template changes or is cleared are handed back through the callback they
// came with, so a unit is never placed twice nor lost.
class TouchSpawner : public Component {
  public:
    Handle<Camera> cam;                       // the main camera when empty
    Handle<SceneObject> parent;               // where copies go; the scene root when empty
    const Template* spawnTemplate = nullptr;  // what the next placement copies
    float heightAboveGround = 0.5f;           // along the touched surface's normal

    template <class F>
    static void describe(F& f) {
        f.field("cam", &TouchSpawner::cam);
        f.field("parent", &TouchSpawner::parent);
        f.field("spawnTemplate", &TouchSpawner::spawnTemplate);
        f.field("heightAboveGround", &TouchSpawner::heightAboveGround);
    }

    // Sets the template without a unit; pending units of another template go back.
    void SetTemplate(const Template* templ);
    // One unit of `templ`, to be handed back through `giveBack` if never placed.
    void Arm(const Template* templ, std::function<void()> giveBack);
    // No template; every pending unit goes back.
    void ClearTemplate() { SetTemplate(nullptr); }
    const Template* GetTemplate() const { return spawnTemplate; }
    int PendingUnits() const { return static_cast<int>(pending_.size()); }

    // A touch began on an armed trigger: the next release may place a copy.
    void BeginTouch() { touching_ = true; }
    bool Touching() const { return touching_; }
    // Places one paid copy at the screen point; false (nothing placed) over the interface,
    // over nothing, or without a unit.
    bool PlaceAt(Vec2 screenPoint);

    void onUpdate() override;
    void onDestroy() override;

  private:
    void giveBackAll();

    std::vector<std::function<void()>> pending_;
    bool touching_ = false;
};

}  // namespace altar
