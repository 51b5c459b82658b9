/*
 * Gives the inventory tests one ready scene: the counter world extended with a canvas, a player
 * who holds an inventory, and helpers that create UI objects and read their text. The member
 * initializers create the scene objects first; the constructor then registers component types and
 * completes the canvas and the fruit assets.
 */
#pragma once

#include <string>

#include "counters/counter_world.h"
#include "inventory/inventory_holder.h"
#include "inventory/inventory_types.h"
#include "platform/touch/touch_types.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace altar::testing {

// A counter world with a canvas, the player's inventory and the panel types registered,
// and helpers that build the panels' authored layouts in code.
struct PanelWorld : CounterWorld {
    SceneObject& canvas = g.world.createObject("Canvas");
    InventoryHolder& holder = g.world.createObject("Player").addComponent<InventoryHolder>();
    // A shortcut into the holder's own inventory, so it must be declared after holder.
    Inventory& inventory = holder.inventorySystem;

    PanelWorld() {
        registerInventoryTypes(g.types);
        registerTouchTypes(g.types);
        g.types.addComponent<Image>("Image");
        g.types.addComponent<Button>("Button");
        g.types.addComponent<Canvas>("Canvas");
        canvas.addComponent<Canvas>().referenceResolution = {1280, 720};
        canvas.addComponent<RectTransform>();
        apple.visualPrefab = &protos.item("Apple", apple);
        pear.visualPrefab = &protos.item("Pear", pear);
        apple.fruitName = "Apple";
        pear.fruitName = "Pear";
        // The juice gets only a name here, while the apple and pear also get models.
        juice.fruitName = "Juice";
    }

    SceneObject& ui(const std::string& name, SceneObject& parent) {
        SceneObject& o = g.world.createObject(name, &parent.transform());
        o.addComponent<RectTransform>().sizeDelta = {50, 50};
        return o;
    }
    Text& label(const std::string& name, SceneObject& parent) {
        return ui(name, parent).addComponent<Text>();
    }
    Image& image(const std::string& name, SceneObject& parent) {
        return ui(name, parent).addComponent<Image>();
    }

    // Returns null both for a missing path and for an object without a Text, so a caller that
    // dereferences the result needs the path to exist.
    static Text* textAt(SceneObject& root, std::string_view path) {
        SceneObject* o = root.find(path);
        return o != nullptr ? o->getComponent<Text>() : nullptr;
    }
};

}  // namespace altar::testing
