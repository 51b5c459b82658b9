/*
 * Keeps the list of member toggles and switches the others off when one is selected. Toggles join
 * through AddToggle, and turning one on calls SetSelected.
 */
#include "level/toggle_group_c.h"

#include <algorithm>

#include "level/toggle_c.h"

namespace altar {

void ToggleGroupC::AddToggle(ToggleC& temp) {
    const Handle<ToggleC> h(&temp);
    // A toggle already in the list is not added twice.
    if (std::find(togglez.begin(), togglez.end(), h) == togglez.end()) {
        togglez.push_back(h);
    }
}

void ToggleGroupC::SetSelected(ToggleC& temp) {
    // Switching members off can reach back into the group; walk a copy.
    const auto members = togglez;
    for (const auto& member : members) {
        ToggleC* t = member.get();
        if (t == nullptr) {
            continue;
        }
        if (t == &temp) {
            currToggle = &temp;
        } else {
            t->SetIsOn(false);
        }
    }
}

// Turns members off without hiding the group's own object.
void ToggleGroupC::DeselectAll() {
    currToggle.reset();
    const auto members = togglez;
    for (const auto& member : members) {
        if (ToggleC* t = member.get()) {
            t->SetIsOn(false);
        }
    }
}

}  // namespace altar
