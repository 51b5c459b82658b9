#pragma once

#include <string>

#include "platform/core/component.h"

namespace altar {

// Loads a scene by name from an authored control: the map's way into the services demo
// screen and the demo's way back.
class SceneLink : public Component {
  public:
    template <class F>
    static void describe(F& f) {
        f.action("Open", &SceneLink::Open);
    }

    void Open(std::string scene);
};

}  // namespace altar
