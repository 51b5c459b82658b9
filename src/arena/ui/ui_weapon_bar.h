#pragma once

#include "platform/core/component.h"

namespace altar {

// The row of weapon slots: "shotgun" and "rifle" fade in when their pickup is taken.
class UI_WeaponBar : public Component {
  public:
    void onStart() override;
};

}  // namespace altar
