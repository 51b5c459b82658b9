#pragma once

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/world/world.h"

namespace altar::testing {

// A world with input played from code, the user-interface system and one canvas whose
// reference resolution is 800x600 (so at that screen size one canvas unit is one pixel).
struct UiFixture {
    World world;
    Input& input;
    ScriptedInput& script;
    UiSystem& ui;
    Canvas& canvas;

    explicit UiFixture(Vec2 screen = {800, 600})
        : input(world.addService<Input>(world.log())),
          script(input.addSource<ScriptedInput>()),
          ui(world.addService<UiSystem>()),
          canvas(world.createObject("Canvas").addComponent<Canvas>()) {
        world.log().setConsole(false);
        ui.setScreenSize(screen);
    }

    SceneObject& root() { return canvas.object(); }

    // An element whose top-left corner sits (x, y) canvas units right of and below its
    // parent's top-left corner: with the canvas at scale 1 these are screen pixels.
    static RectTransform& place(SceneObject& o, float x, float y, float w, float h) {
        auto* rt = o.getComponent<RectTransform>();
        if (rt == nullptr) {
            rt = &o.addComponent<RectTransform>();
        }
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0, 1};
        rt->anchoredPosition = {x, -y};
        rt->sizeDelta = {w, h};
        return *rt;
    }
    // A new element with a default rectangle.
    RectTransform& element(const std::string& name, SceneObject& parent) {
        return world.createObject(name, &parent.transform()).addComponent<RectTransform>();
    }
    SceneObject& panel(const std::string& name, SceneObject& parent, float x, float y, float w,
                       float h) {
        SceneObject& o = world.createObject(name, &parent.transform());
        place(o, x, y, w, h);
        o.addComponent<Image>();
        return o;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.step(0.02f);
        }
    }
    // Press in one frame, release in the next.
    void click(Vec2 p, int button = 0) {
        script.click(button, p);
        step(2);
    }
};

// Writes every pointer event it receives as "name:event" ("B:click1" for a right click).
class PointerRecorder : public Component,
                        public PointerEnterHandler,
                        public PointerExitHandler,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler {
  public:
    explicit PointerRecorder(std::vector<std::string>& log) : log_(&log) {}
    void onPointerEnter(const PointerEvent&) override { write("enter"); }
    void onPointerExit(const PointerEvent&) override { write("exit"); }
    void onPointerDown(const PointerEvent& e) override { write("down", e); }
    void onPointerUp(const PointerEvent& e) override { write("up", e); }
    void onPointerClick(const PointerEvent& e) override { write("click", e); }

  private:
    void write(const std::string& what) { log_->push_back(object().name() + ":" + what); }
    void write(const std::string& what, const PointerEvent& e) {
        const int b = static_cast<int>(e.button);
        write(b == 0 ? what : what + std::to_string(b));
    }
    std::vector<std::string>* log_;
};

}  // namespace altar::testing
