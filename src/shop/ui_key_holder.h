#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "shop/key_holder.h"

namespace altar {

class SceneObject;

// The row of keys held, as tinted icons centred under the top of the screen; rebuilt from the
// hidden "keyTemplate" whenever the holder's keys change.
class UI_KeyHolder : public Component {
  public:
    static constexpr float kIconSpacing = 80;
    static constexpr float kRowY = -234;

    Handle<KeyHolder> keyHolder;
    Handle<SceneObject> container;    // child "container", found on creation
    Handle<SceneObject> keyTemplate;  // its child "keyTemplate", hidden

    template <class F>
    static void describe(F& f) {
        f.field("keyHolder", &UI_KeyHolder::keyHolder);
    }

    void onCreate() override;
    void onStart() override;

  private:
    void UpdateVisual();
};

}  // namespace altar
