#pragma once

namespace altar {

// Components that keep parts of their element in step with their values (a slider's fill,
// a toggle's check mark, a scroll view's content) implement this; the user-interface system
// calls it each time it lays out, before the element's children are placed.
class UiLayoutListener {
  public:
    virtual ~UiLayoutListener() = default;
    virtual void onUiLayout() = 0;
};

}  // namespace altar
