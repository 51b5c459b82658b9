#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"

namespace altar {

// In the loading scene: fills the image of its own object with the loader's progress.
class LoadingProgressBar : public Component {
  public:
    template <class F>
    static void describe(F&) {}

    void onCreate() override;
    void onUpdate() override;

  private:
    Handle<Image> image;
};

}  // namespace altar
