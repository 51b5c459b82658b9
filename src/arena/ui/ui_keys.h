#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "shop/key_holder.h"

namespace altar {

class Image;

// One key icon ("key/image") in the colour of the first key the player holds, hidden while
// it holds none.
class UI_Keys : public Component {
  public:
    Handle<KeyHolder> keyHolder;

    template <class F>
    static void describe(F& f) {
        f.field("keyHolder", &UI_Keys::keyHolder);
    }

    void onCreate() override;
    void onStart() override;

  private:
    void refresh();
    Handle<Image> image_;
};

}  // namespace altar
