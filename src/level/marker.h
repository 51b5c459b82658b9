#pragma once

#include "platform/camera/camera_rig.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"

namespace altar {

class SceneObject;

// Shows where a floating preview would land: a vertical line from the preview down to what
// lies below it (or to height 0 over empty space), with a small dot where it ends. Uses the
// line renderer of its object, adding one when the object has none.
class Marker : public Component {
  public:
    static constexpr float kStartWidth = 0.01f;
    static constexpr float kEndWidth = 0.02f;
    static constexpr float kCursorScale = 0.08f;

    const Material* lineMaterial = nullptr;
    Handle<LineRenderer> line;
    Handle<SceneObject> cursor;  // the dot, created on start

    template <class F>
    static void describe(F& f) {
        f.field("lineMaterial", &Marker::lineMaterial);
        f.field("line", &Marker::line);
        f.field("cursor", &Marker::cursor);
    }

    void onStart() override;
    void onLateUpdate() override;

  private:
    void subscribe();
    void UpdateObjectPosition();

    bool subscribed_ = false;
};

}  // namespace altar
