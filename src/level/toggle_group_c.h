#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

class ToggleC;

// A set of toggles of which at most one is on. Its own object is shown while a member is
// selected and hidden when one is deselected.
class ToggleGroupC : public Component {
  public:
    Handle<ToggleC> currToggle;
    std::vector<Handle<ToggleC>> togglez;  // members that are gone are skipped
    bool allowToggleOff = false;           // clicking an on member turns it off

    template <class F>
    static void describe(F& f) {
        f.field("currToggle", &ToggleGroupC::currToggle);
        f.field("togglez", &ToggleGroupC::togglez);
        f.field("allowToggleOff", &ToggleGroupC::allowToggleOff);
        f.action("DeselectAll", &ToggleGroupC::DeselectAll);
    }

    void AddToggle(ToggleC& temp);
    // `temp` becomes the current toggle; every other member is switched off.
    void SetSelected(ToggleC& temp);
    void DeselectAll();
};

}  // namespace altar
