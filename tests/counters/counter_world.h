#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "counters/base_counter.h"
#include "counters/counter_types.h"
#include "counters/item_object.h"
#include "counters/level_controller.h"
#include "level/data/crafting_recipe_so.h"
#include "level/data/item_object_so.h"
#include "level/data/level_node_so.h"
#include "platform/content/template.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_world.h"
#include "support/require.h"

namespace altar::testing {

// Stands in for the level play controller: announces a goal every frame while `announcing`
// and records the stars of every ToggleEndGame and every reason given for an end.
class StandInLevel : public Component, public LevelController {
  public:
    struct Goal {
        const CraftingRecipeSO* recipe = nullptr;
    };

    const LevelNodeSO* node = nullptr;
    const CraftingRecipeSO* goal = nullptr;
    bool announcing = true;
    std::vector<std::int32_t> endings;
    std::vector<std::string> reasons;
    Event<Goal, StandInLevel> recipeLoaded;

    void onCreate() override { LevelController::Instance = this; }
    void onUpdate() override {
        if (announcing) {
            recipeLoaded.raise(this, {goal});
        }
    }

    void ToggleEndGame(std::int32_t star) override { endings.push_back(star); }
    void SetEndReason(std::string reason) override { reasons.push_back(std::move(reason)); }
    const LevelNodeSO* GetCurrentNodeSO() const override { return node; }
    void AddOnRecipeLoadedListener(const Object& owner,
                                   std::function<void(const CraftingRecipeSO*)> handler) override {
        recipeLoaded.add(owner, [handler](StandInLevel*, const Goal& g) { handler(g.recipe); });
    }
};

// Counts the calls authored controls make to it.
class CallCounter : public Component {
  public:
    int calls = 0;
    template <class F>
    static void describe(F& f) {
        f.action("Hit", &CallCounter::Hit);
    }
    void Hit() { ++calls; }
};

// Templates built in code, in a world of their own where nothing ever runs.
class Prototypes {
  public:
    Prototypes() {
        world_.log().setConsole(false);
        world_.beginBuild();  // never closed, as for loaded templates
    }

    // An item model: ItemObject of `kind` and a small box collider on the root.
    const Template& item(const std::string& name, const ItemObjectSO& kind, int score = 1) {
        SceneObject& root = world_.createObject(name);
        auto& item = root.addComponent<ItemObject>();
        item.itemObjectSO = &kind;
        item.objectScore = score;
        root.addComponent<BoxCollider>().size = Vec3(0.2f, 0.2f, 0.2f);
        return keep(root);
    }
    const Template& effect(const std::string& name) {
        SceneObject& root = world_.createObject(name);
        root.addComponent<ParticleEffect>();
        return keep(root);
    }

  private:
    const Template& keep(SceneObject& root) {
        auto t = std::make_unique<Template>();
        t->setResourcePath("templates/" + root.name());
        t->setRoot(&root);
        templates_.push_back(std::move(t));
        return *templates_.back();
    }

    World world_;
    std::vector<std::unique_ptr<Template>> templates_;
};

// A game world with the counter types registered, a stand-in controller playing `level`,
// item kinds and helpers to lay items down and build counters.
struct CounterWorld {
    Prototypes protos;
    GameWorld g;
    ItemObjectSO apple, pear, juice;
    LevelNodeSO level;
    StandInLevel& controller;

    CounterWorld() : controller(g.world.createObject("Controller").addComponent<StandInLevel>()) {
        registerCounterTypes(g.types);
        g.types.addComponent<RectTransform>("RectTransform");
        g.types.addComponent<CanvasGroup>("CanvasGroup");
        g.types.addComponent<Text>("Text");
        g.types.addComponent<BoxCollider>("BoxCollider");
        g.types.addComponent<ParticleEffect>("ParticleEffect");
        g.types.addComponent<CallCounter>("CallCounter");
        apple.setResourcePath("ItemSO/Apple");
        pear.setResourcePath("ItemSO/Pear");
        juice.setResourcePath("ItemSO/Juice");
        juice.visualPrefab = &protos.item("Juice", juice);
        controller.node = &level;
    }
    ~CounterWorld() { BaseCounter::ResetStaticData(); }

    CraftingRecipeSO& recipe(std::vector<const ItemObjectSO*> inputs, const std::string& name) {
        auto r = std::make_unique<CraftingRecipeSO>();
        r->setResourcePath("SO/" + name);
        r->inputKitchenSOList = std::move(inputs);
        r->outputItemSO = &juice;
        recipes_.push_back(std::move(r));
        return *recipes_.back();
    }

    // An item of `kind` lying at `at` with one small box collider.
    SceneObject& item(const ItemObjectSO& kind, Vec3 at, int score = 1) {
        SceneObject& o = g.world.createObject(kind.assetName());
        o.transform().setPosition(at);
        auto& io = o.addComponent<ItemObject>();
        io.itemObjectSO = &kind;
        io.objectScore = score;
        o.addComponent<BoxCollider>().size = Vec3(0.2f, 0.2f, 0.2f);
        return o;
    }

    // A counter at `at` with a top point one unit up, a placement area (a trigger box of
    // `areaSize` centred on the counter) and a hidden panel whose first label is "Score".
    template <class Counter>
    Counter& counter(const std::string& name, Vec3 at = {}, Vec3 areaSize = {2, 1, 2}) {
        SceneObject& o = g.world.createObject(name);
        o.transform().setPosition(at);
        auto& c = o.addComponent<Counter>();
        SceneObject& top = g.world.createObject("Top", &o.transform());
        top.transform().setLocalPosition({0, 1, 0});
        c.counterTopPoint = &top;
        SceneObject& area = g.world.createObject("Area", &o.transform());
        auto& box = area.addComponent<BoxCollider>();
        box.size = areaSize;
        box.setTrigger(true);
        c.placeItemsArea = &box;
        SceneObject& panel = g.world.createObject("Panel", &o.transform());
        c.craft_UI = &panel.addComponent<RectTransform>();
        panel.addComponent<CanvasGroup>().alpha = 0;
        g.world.createObject("Score", &panel.transform()).addComponent<Text>();
        g.world.createObject("Caption", &panel.transform()).addComponent<Text>().text = "Caption";
        return c;
    }

  private:
    std::vector<std::unique_ptr<CraftingRecipeSO>> recipes_;
};

inline std::string scoreText(const BaseCounter& c) {
    SceneObject& score = require(c.object().find("Panel/Score"), "the counter's Panel/Score");
    return require(score.getComponent<Text>(), "the text of Panel/Score").text;
}
inline float panelAlpha(const BaseCounter& c) {
    SceneObject& panel = require(c.object().find("Panel"), "the counter's Panel");
    return require(panel.getComponent<CanvasGroup>(), "the canvas group of Panel").alpha;
}

}  // namespace altar::testing
