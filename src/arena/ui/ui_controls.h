#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

// The controls panel: fills its parent, opens the arena paused, and its "continueBtn"
// hides it and lets time run again.
class UI_Controls : public Component {
  public:
    static Handle<UI_Controls> Instance;

    void onCreate() override;
    void onStart() override;
    void Show();
    void Hide();
};

}  // namespace altar
