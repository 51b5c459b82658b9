#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/data/crafting_recipe_so.h"
#include "level/data/level_node_so.h"
#include "level/data/node_group_so.h"
#include "level/grab_game_screen.h"
#include "level/level_intro_pop.h"
#include "level/level_types.h"
#include "level/level_win_pop.h"
#include "level/player_input.h"
#include "level/popup_types.h"
#include "platform/content/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"
#include "support/game_world.h"
#include "support/require.h"

namespace altar::testing {

// The error lines logged so far, in order.
inline std::vector<std::string> errorLines(const Log& log) {
    std::vector<std::string> out;
    for (const auto& line : log.captured()) {
        if (line.level == LogLevel::Error) {
            out.push_back(line.text);
        }
    }
    return out;
}

// Remembers when a popup copy ran its creation and start steps.
struct PopupProbe : Component {
    bool created = false;
    bool started = false;
    void onCreate() override { created = true; }
    void onStart() override { started = true; }
};

// Template trees in a world of their own whose build never closes, so nothing in them runs,
// like the asset library's templates.
class TemplateShelf {
  public:
    TemplateShelf() {
        world_.log().setConsole(false);
        world_.beginBuild();
    }
    // A template whose root is named after the last segment of `path`.
    Template& make(const std::string& path, bool active = true,
                   const std::function<void(SceneObject&)>& fill = {}) {
        auto& root = world_.createObject(path.substr(path.rfind('/') + 1));
        root.setActive(active);
        if (fill) {
            fill(root);
        }
        auto t = std::make_unique<Template>();
        t->setResourcePath(path);
        t->setRoot(&root);
        templates_.push_back(std::move(t));
        return *templates_.back();
    }
    // A child object of a template tree, for `fill`.
    SceneObject& child(SceneObject& parent, const std::string& name) {
        return world_.createObject(name, &parent.transform());
    }

  private:
    World world_;
    std::vector<std::unique_ptr<Template>> templates_;
};

// A level scene built in code: a stage with the spawn point, a canvas with the countdown
// label and progress bar, the player input and the controller, over a group of levels whose
// templates are named "Level0", "Level1", ...
struct LevelScene {
    GameWorld g;
    TemplateShelf shelf;
    std::vector<std::unique_ptr<CraftingRecipeSO>> goals;
    std::vector<std::unique_ptr<LevelNodeSO>> levels;
    NodeGroupSO group;
    Template& introPopup = shelf.make("Popups/IntroPopup", true, [this](SceneObject& o) {
        o.addComponent<PopupProbe>();
        o.addComponent<LevelIntroPop>();
        shelf.child(shelf.child(o, "PopupTop"), "GoalItem").addComponent<Image>();
    });
    Template& endPopup = shelf.make("Popups/EndPopup", true, [](SceneObject& o) {
        o.addComponent<PopupProbe>();
        o.addComponent<LevelWinPop>();
    });
    bool inputFirst = true;  // the player input's object comes before the controller's
    // Runs on the controller while the scene is built, before its creation step.
    std::function<void(GrabGameScreen&)> configure;

    explicit LevelScene(int levelCount = 5) {
        registerLevelTypes(g.types);
        registerPopupTypes(g.types);
        registerUiTypes(g.types);
        g.types.addComponent<PopupProbe>("PopupProbe");
        for (int i = 0; i < levelCount; ++i) {
            auto goal = std::make_unique<CraftingRecipeSO>();
            goal->setResourcePath("RecipeSO/Goal" + std::to_string(i));
            auto level = std::make_unique<LevelNodeSO>();
            level->setResourcePath("SO/Level" + std::to_string(i));
            level->levelPrefab = &shelf.make("Levels/Level" + std::to_string(i));
            level->recipeLevelGoal = goal.get();
            group.nodeSOList.push_back(level.get());
            goals.push_back(std::move(goal));
            levels.push_back(std::move(level));
        }
        group.setResourcePath("SO/Group");
        g.world.scenes().addScene("Level", [this](World& w, Scene&) {
            build(w);
            return true;
        });
    }

    void load() { g.world.scenes().loadNow("Level"); }

    GrabGameScreen& controller() const {
        return require(GrabGameScreen::Instance.get(), "the live level controller");
    }
    PlayerInput& input() const {
        return require(PlayerInput::Instance.get(), "the live player input");
    }
    SceneObject& object(const char* path) const {
        return require(g.world.findObject(path), std::string("the object ") + path);
    }
    Text& countdownText() const {
        return require(object("Canvas/Timer").getComponent<Text>(), "the text of Canvas/Timer");
    }
    Image& bar() const {
        return require(object("Canvas/Bar").getComponent<Image>(), "the image of Canvas/Bar");
    }

    // The interact action (a left click away from any control) in the next frame.
    void interact() { g.script.click(0, {2, 2}); }
    void pressPause() { g.script.press(Key::Escape); }

    static std::vector<std::string> childNames(const SceneObject& parent) {
        std::vector<std::string> names;
        for (const auto& c : parent.children()) {
            names.push_back(c->name());
        }
        return names;
    }

  private:
    void build(World& w) {
        auto& stage = w.createObject("Stage");
        w.createObject("CounterSpawnPoint", &stage.transform());
        auto& canvas = w.createObject("Canvas");
        auto& canvasComponent = canvas.addComponent<Canvas>();
        auto& timer = w.createObject("Timer", &canvas.transform());
        timer.addComponent<RectTransform>();
        auto& label = timer.addComponent<Text>();
        auto& barObject = w.createObject("Bar", &canvas.transform());
        barObject.addComponent<RectTransform>();
        auto& barImage = barObject.addComponent<Image>();
        barImage.fillAmount = 0;

        auto addInput = [&] {
            auto& input = w.createObject("Input").addComponent<PlayerInput>();
            input.pauseKey = Key::Escape;
        };
        if (inputFirst) {
            addInput();
        }
        auto& c = w.createObject("Controller").addComponent<GrabGameScreen>();
        c.nodeGroupSO = &group;
        c.popCanvas = &canvasComponent;
        c.counterSpawnPoint = stage.child(0);
        c.startIntroPopup = &introPopup;
        c.endGoalPopup = &endPopup;
        c.slider = &barImage;
        c.countdownText = &label;
        if (configure) {
            configure(c);
        }
        if (!inputFirst) {
            addInput();
        }
    }
};

}  // namespace altar::testing
