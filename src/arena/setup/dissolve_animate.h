#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

class Renderable;

// The dissolve effect of the child "Body": an amount moving by `dissolveSpeed` per second of
// game time, without limit, written into the material's "_DissolveAmount".
class DissolveAnimate : public Component {
  public:
    float dissolveAmount = 0;
    float dissolveSpeed = 0;

    void StartDissolve(float startDissolveAmount, float speed);
    void SetDissolveAmount(float amount);
    void onUpdate() override;

  private:
    Handle<Renderable> body_;  // its own material carries the amount
};

}  // namespace altar
