#pragma once

#include "platform/core/component.h"

namespace altar {

// In the loading scene: hands over to the loader on its first frame update only.
class LoaderCallback : public Component {
  public:
    bool isFirstUpdate = true;

    template <class F>
    static void describe(F& f) {
        f.field("isFirstUpdate", &LoaderCallback::isFirstUpdate);
    }

    void onUpdate() override;
};

}  // namespace altar
