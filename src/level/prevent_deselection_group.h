#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace altar {

class UiSystem;

// Remembers the last object the user interface had selected, and writes the selection to the
// log every frame.
class PreventDeselectionGroup : public Component {
  public:
    UiSystem* evt = nullptr;  // the world's user-interface system, taken on start
    Handle<SceneObject> sel;

    template <class F>
    static void describe(F& f) {
        f.field("sel", &PreventDeselectionGroup::sel);
    }

    void onStart() override;
    void onUpdate() override;
};

}  // namespace altar
