#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace altar {

// A row of camera objects of which exactly one is active (the camera rig blends to it): the
// children of `levelContainer`, stepped with the arrow keys without wrapping around. Return
// switches the row off, so the arrows stop switching.
class VCamRow : public Component {
  public:
    Handle<SceneObject> levelContainer;
    std::vector<Handle<SceneObject>> elements;
    std::int32_t currentIndex = 0;

    template <class F>
    static void describe(F& f) {
        f.field("levelContainer", &VCamRow::levelContainer);
        f.field("elements", &VCamRow::elements);
        f.field("currentIndex", &VCamRow::currentIndex);
        f.action("SelectNextLevel", &VCamRow::SelectNextLevel);
        f.action("SelectPreviousLevel", &VCamRow::SelectPreviousLevel);
    }

    void onCreate() override;
    void onUpdate() override;

    void SelectNextLevel();
    void SelectPreviousLevel();
    SceneObject* CurrentElement() const;
    Transform* GetCurrentElement() const;

  protected:
    void setShown(std::int32_t index, bool shown);
};

}  // namespace altar
