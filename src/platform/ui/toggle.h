#pragma once

#include "platform/ui/listener_list.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout_listener.h"

namespace altar {

// An on/off control: a left click while interactable flips it. Its `graphic` (a check mark)
// is shown while it is on.
class Toggle : public Selectable, public PointerClickHandler, public UiLayoutListener {
  public:
    bool isOn = false;
    Handle<Graphic> graphic;

    // Code listeners, told the new value whenever it changes. Authored value-changed calls
    // belong next to them once the content loader provides their record type (see Button).
    ListenerList<bool> onValueChanged;

    template <class F>
    static void describe(F& f) {
        Selectable::describe(f);
        f.field("isOn", &Toggle::isOn);
        f.field("graphic", &Toggle::graphic);
        f.action("SetIsOn", &Toggle::setIsOn);
    }

    void setIsOn(bool value);
    void setIsOnWithoutNotify(bool value);

    void onPointerClick(const PointerEvent& e) override;
    void onUiLayout() override;
};

}  // namespace altar
