/*
 * Checks that a button runs the calls stored in its data before the listeners added from code.
 * Authored calls find their method by component and method name, through the type registry. Both
 * kinds write into the door's one vector, so its contents show order and arguments together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/content/type_registry.h"
#include "platform/ui/button.h"
#include "platform/world/world.h"

namespace altar {
namespace {

struct Door : Component {
    std::vector<int> calls;
    // Zero marks the call without an argument, so it stands apart from OpenBy(3).
    void Open() { calls.push_back(0); }
    void OpenBy(int amount) { calls.push_back(amount); }
    template <class F>
    static void describe(F& f) {
        f.action("Open", &Door::Open);
        f.action("OpenBy", &Door::OpenBy);
    }
};

TEST(ButtonCalls, AuthoredCallsRunInOrderBeforeCodeListeners) {
    World world;
    world.log().setConsole(false);
    auto& types = world.addService<TypeRegistry>();
    // This name and those in describe() are the strings the authored calls below use.
    types.addComponent<Door>("Door");
    auto& doorObject = world.createObject("Door");
    auto& door = doorObject.addComponent<Door>();
    auto& button = world.createObject("Button").addComponent<Button>();
    button.authoredCalls.push_back({Handle<SceneObject>(doorObject), "Door", "OpenBy", 3});
    button.authoredCalls.push_back({Handle<SceneObject>(doorObject), "Door", "Open", nullptr});
    button.addListener([&] { door.calls.push_back(99); });

    button.invoke();
    EXPECT_EQ(door.calls, (std::vector<int>{3, 0, 99}));

    // Calls whose target is gone are skipped; the code listener still runs.
    world.destroyNow(doorObject);  // its memory lasts until the end of the frame
    button.invoke();
    EXPECT_EQ(door.calls, (std::vector<int>{3, 0, 99, 99}));
}

}  // namespace
}  // namespace altar
