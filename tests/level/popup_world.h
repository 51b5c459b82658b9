#pragma once

#include <functional>
#include <string>
#include <vector>

#include "level/level_intro_pop.h"
#include "level/level_pause_pop.h"
#include "level/level_scene.h"
#include "level/level_types.h"
#include "level/level_win_pop.h"
#include "level/popup_screen.h"
#include "level/popup_types.h"
#include "level/sound_service.h"
#include "level/sprite_swapper.h"
#include "platform/audio/audio_source.h"
#include "platform/content/copy.h"
#include "platform/platform_types.h"
#include "platform/render/animator.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "support/game_world.h"
#include "support/require.h"

namespace altar::testing {

// Counts the calls authored lists make to it.
struct CallTally : Component {
    int calls = 0;
    template <class F>
    static void describe(F& f) {
        f.action("Hit", &CallTally::Hit);
    }
    void Hit() { ++calls; }
};

// An opening screen that records what its popups asked of it.
struct RecordingScreen : Component, PopupScreen {
    std::vector<std::string> closed;         // names of the popups that said they closed
    std::vector<std::string> confirmations;  // "path|title|detail"
    std::function<void()> accept;
    void OnPopupClosed(Popup& popup) override { closed.push_back(popup.object().name()); }
    void OpenConfirmationPopup(const std::string& path, const std::string& title,
                               const std::string& detail,
                               std::function<void()> onAccepted) override {
        confirmations.push_back(path + "|" + title + "|" + detail);
        accept = std::move(onAccepted);
    }
};

// The three level popups as small templates on a shelf, with the sprites they show.
struct PopupTemplates {
    TemplateShelf& shelf;
    Sprite starSprite, greyStar, on, off;

    explicit PopupTemplates(TemplateShelf& s) : shelf(s) {}

    static void addCloseAnimation(SceneObject& root) {
        root.addComponent<Animator>().clips = {{"Idle", 1, true}, {"Close", 0.5f, false}};
    }

    // Intro / PopupTop / GoalItem (an image).
    Template& intro(bool animated = false) {
        return shelf.make("Popups/Intro", true, [this, animated](SceneObject& root) {
            root.addComponent<LevelIntroPop>();
            if (animated) {
                addCloseAnimation(root);
            }
            shelf.child(shelf.child(root, "PopupTop"), "GoalItem").addComponent<Image>();
        });
    }

    // Pause with the Music and Sound buttons, each with its two sprites.
    Template& pause() {
        return shelf.make("Popups/Pause", true, [this](SceneObject& root) {
            auto& popup = root.addComponent<LevelPausePop>();
            auto button = [&](const char* name) {
                SceneObject& o = shelf.child(root, name);
                o.addComponent<Image>();
                auto& swapper = o.addComponent<SpriteSwapper>();
                swapper.enabledSprite = &on;
                swapper.disabledSprite = &off;
                return &o.addComponent<Button>();
            };
            popup.musicButton = button("Music");
            popup.soundButton = button("Sound");
        });
    }

    // Win with Star1..3 (each with its Particles child), the Reward control, the hidden Retry
    // control, the Score line and a sound.
    Template& win() {
        return shelf.make("Popups/Win", true, [this](SceneObject& root) {
            auto& popup = root.addComponent<LevelWinPop>();
            root.addComponent<AudioSource>().playOnAwake = false;
            Handle<Image>* stars[] = {&popup.star1, &popup.star2, &popup.star3};
            Handle<ParticleEffect>* effects[] = {&popup.star1Particles, &popup.star2Particles,
                                                 &popup.star3Particles};
            for (int i = 0; i < 3; ++i) {
                SceneObject& star = shelf.child(root, "Star" + std::to_string(i + 1));
                auto& image = star.addComponent<Image>();
                image.sprite = &starSprite;
                *stars[i] = &image;
                *effects[i] = &shelf.child(star, "Particles").addComponent<ParticleEffect>();
            }
            popup.disabledStarSprite = &greyStar;
            SceneObject& reward = shelf.child(root, "Reward");
            reward.addComponent<Image>();
            reward.addComponent<Button>();
            popup.rewardButton = &reward;
            SceneObject& retry = shelf.child(root, "Retry");
            retry.addComponent<Image>();
            retry.addComponent<Button>();
            retry.setActive(false);
            popup.retryButton = &retry;
            popup.scoreText = &shelf.child(root, "Score").addComponent<Text>();
        });
    }
};

// A scene "Level" with a canvas, and a second scene "LevelScreen" the popups can leave to.
// open() copies a popup template under the canvas as the level controller does.
struct PopupWorld : PopupTemplates {
    GameWorld g;
    TemplateShelf ownShelf;
    Sprite appleIcon, pearIcon;
    std::function<void(World&)> extra;  // more objects for the level scene

    PopupWorld() : PopupTemplates(ownShelf) {
        registerPlatformTypes(g.types);
        registerLevelTypes(g.types);
        registerPopupTypes(g.types);
        g.types.addComponent<CallTally>("CallTally");
        g.world.scenes().addScene("Level", [this](World& w, Scene&) {
            w.createObject("Canvas").addComponent<Canvas>();
            if (extra) {
                extra(w);
            }
            return true;
        });
        g.world.scenes().addScene("LevelScreen", [](World& w, Scene&) {
            w.createObject("Map");
            return true;
        });
    }

    void load() { g.world.scenes().loadNow("Level"); }
    std::string scene() const { return g.world.activeScene().name(); }

    template <class T>
    T& open(const Template& t) {
        SceneObject& canvas = require(g.world.findObject("Canvas"), "the object Canvas");
        SceneObject& copy = require(
            copyTemplate(g.world, t, CopyPlacement::under(canvas.transform())), "the popup's copy");
        copy.setActive(true);
        return require(copy.getComponent<T>(), "the popup's component on " + copy.path());
    }
    SceneObject* find(const std::string& path) const { return g.world.findObject(path); }
};

}  // namespace altar::testing
