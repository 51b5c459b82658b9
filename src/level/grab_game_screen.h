#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "counters/level_controller.h"
#include "level/current_level_source.h"
#include "level/data/crafting_recipe_so.h"
#include "level/data/level_node_so.h"
#include "level/data/node_group_so.h"
#include "level/game_logic.h"
#include "level/player_input.h"
#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/events/event.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace altar {

// The level controller (GrabGameScreen is its design name; it grabs no screen). Runs one
// level from its scene's start until the player leaves it: picks the level, creates
// its content, waits for the interact action, counts down, runs the play timer, pauses and
// resumes, ends the level and opens the level's popups.
class GrabGameScreen : public Component,
                       public LevelController,
                       public CurrentLevelSource,
                       public GameLogic {
  public:
    enum class State : std::int32_t {
        WaitingToStart = 0,
        CountdownToStart = 1,
        GamePlaying = 2,
        GameEnded = 3,
    };
    struct OnRecipeEventArgs {
        const CraftingRecipeSO* goalRecipeSO = nullptr;
    };
    struct OnStateChangedEventArgs {
        State state = State::WaitingToStart;  // the state just entered
    };

    static Handle<GrabGameScreen> Instance;  // the controller of the running level

    const NodeGroupSO* nodeGroupSO = nullptr;
    const LevelNodeSO* currentNodeSO = nullptr;  // may be left empty: the group's first level
    Handle<Canvas> popCanvas;
    Event<OnRecipeEventArgs, GrabGameScreen> OnRecipeLoaded;
    Event<OnStateChangedEventArgs, GrabGameScreen> OnStateChanged;
    Event<EmptyEventArgs, GrabGameScreen> OnGamePaused;
    Event<EmptyEventArgs, GrabGameScreen> OnGameUnpaused;
    // The level content is created as a child of this object's parent.
    Handle<SceneObject> counterSpawnPoint;
    State state = State::WaitingToStart;
    float countdownToStartTimer = 3;
    float gamePlayingTimer = 0;
    float gamePlayingTimerMax = 30;
    bool isGamePaused = false;
    bool isGameEnded = false;
    const Template* startIntroPopup = nullptr;
    const Template* endGoalPopup = nullptr;
    const Template* pausePopup = nullptr;
    Handle<Image> slider;  // its fill amount shows the elapsed play time
    Handle<Text> countdownText;
    Handle<Text> levelTitleText;  // optional: the goal panel's title, set to the level's own

    template <class F>
    static void describe(F& f) {
        f.field("nodeGroupSO", &GrabGameScreen::nodeGroupSO);
        f.field("currentNodeSO", &GrabGameScreen::currentNodeSO);
        f.field("popCanvas", &GrabGameScreen::popCanvas);
        f.field("counterSpawnPoint", &GrabGameScreen::counterSpawnPoint);
        f.field("state", &GrabGameScreen::state);
        f.field("countdownToStartTimer", &GrabGameScreen::countdownToStartTimer);
        f.field("gamePlayingTimer", &GrabGameScreen::gamePlayingTimer);
        f.field("gamePlayingTimerMax", &GrabGameScreen::gamePlayingTimerMax);
        f.field("isGamePaused", &GrabGameScreen::isGamePaused);
        f.field("isGameEnded", &GrabGameScreen::isGameEnded);
        f.field("startIntroPopup", &GrabGameScreen::startIntroPopup);
        f.field("endGoalPopup", &GrabGameScreen::endGoalPopup);
        f.field("pausePopup", &GrabGameScreen::pausePopup);
        f.field("slider", &GrabGameScreen::slider);
        f.field("countdownText", &GrabGameScreen::countdownText);
        f.field("levelTitleText", &GrabGameScreen::levelTitleText);
        f.action("ToggleEndGame", &GrabGameScreen::ToggleEndGame);
        f.action("RestartLevel", &GrabGameScreen::RestartLevel);
        f.action("TogglePauseGame", &GrabGameScreen::TogglePauseGame);
        f.action("OnPauseButtonPressed", &GrabGameScreen::OnPauseButtonPressed);
        f.action("OnClaimRewardButtonPressed", &GrabGameScreen::OnClaimRewardButtonPressed);
    }

    // Ends the level with `star` stars (0 to 3). It does not toggle: only the first call ends
    // the level and opens the end popup; later calls do nothing. An end with stars marks the
    // level completed for the map.
    void ToggleEndGame(std::int32_t star) override;
    // Kept for the end popup of a level ended without stars.
    void SetEndReason(std::string reason) override { endReason_ = std::move(reason); }
    // "Level 3 · Misty Grove": the level's detail and name; empty without a level.
    std::string LevelTitle() const;

    // What the counters read through LevelController.
    const LevelNodeSO* GetCurrentNodeSO() const override { return currentNodeSO; }
    const NodeSO* CurrentLevelNode() const override { return currentNodeSO; }
    void AddOnRecipeLoadedListener(const Object& owner,
                                   std::function<void(const CraftingRecipeSO*)> handler) override {
        OnRecipeLoaded.add(
            owner, [handler = std::move(handler)](GrabGameScreen*, const OnRecipeEventArgs& a) {
                handler(a.goalRecipeSO);
            });
    }
    // Loads the active scene again, which starts the level over.
    void RestartLevel();
    void TogglePauseGame();
    // Opens the pause popup; the game's pause state stays as it is.
    void OnPauseButtonPressed();
    // Adds the level's rewardCoin to "igc_coin". No claim is recorded: every press pays.
    void OnClaimRewardButtonPressed();

    // Copies `popupTemplate` under the popup canvas, makes the copy active and hands its
    // component of type T to `onOpened`. The copy has run its creation step by then but not
    // its start step, so the callback can still fill it in. Every call opens a further popup.
    template <class T>
    void OpenPopup(const Template* popupTemplate, std::function<void(T&)> onOpened = {}) {
        SceneObject* copy = createPopup(popupTemplate);
        if (copy == nullptr || !onOpened) {
            return;
        }
        T* popup = copy->getComponent<T>();
        if (popup == nullptr) {
            reportMissingPopupComponent(*copy);
            return;
        }
        onOpened(*popup);
    }

    bool IsGamePlaying() const { return state == State::GamePlaying; }
    bool IsCountdownToStartActive() const { return state == State::CountdownToStart; }
    bool IsGameOver() const { return state == State::GameEnded; }
    // Won: the level ended with at least one star. Lost: it ended with none, or the play
    // timer ran out (the "Time out" text alone says neither: it shows after a win too).
    bool GameWon() const override { return gameWon_; }
    bool GameLost() const override { return gameLost_; }
    float GetCountdownToStartTimer() const { return countdownToStartTimer; }
    // The elapsed fraction of the play phase; a play phase of no length counts as elapsed.
    float GetGamePlayingTimerNormalized() const;
    // Sets the state without raising OnStateChanged.
    void SetGameState(State newState) { state = newState; }

    void GameInput_OnInteractAction(PlayerInput* sender, const EmptyEventArgs& args);
    void GameInput_OnPauseAction(PlayerInput* sender, const EmptyEventArgs& args);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDestroy() override;

  private:
    void ChooseLevel();
    void CreateLevelContent();
    void OpenStartIntroPopup();
    void OpenEndGoalPopup(std::int32_t star);
    void SetCountdownText(const std::string& text);
    void EnterState(State newState);
    void CaptureScreenOnP();
    SceneObject* createPopup(const Template* popupTemplate);
    void reportMissingPopupComponent(const SceneObject& copy);
    std::string where() const;

    // The frame of the interact action: it happened during that frame, so the frame's
    // time does not count towards the countdown, whatever the update order.
    std::int64_t countdownStartFrame_ = -1;
    bool gameWon_ = false;
    bool gameLost_ = false;
    std::string endReason_;
};

}  // namespace altar
