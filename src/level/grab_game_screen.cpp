/*
 * Runs a level as a state machine. Creation picks the level and copies its content, start
 * subscribes to the input and opens the intro popup, and each update advances the timer or text of
 * the current state. The interact action leads from waiting to the countdown, and the countdown's
 * end starts the play timer; the level ends when that timer runs out or ToggleEndGame is called.
 * Pausing works through the world's time scale and leaves the state alone. The chosen level may be
 * null after a failed choice, so the methods that use it check for that first.
 */
#include "level/grab_game_screen.h"

#include "level/completed_levels.h"
#include "level/level_intro_pop.h"
#include "level/level_pause_pop.h"
#include "level/level_win_pop.h"
#include "platform/capture/screen_capture.h"
#include "platform/content/copy.h"
#include "platform/input/input.h"
#include "platform/storage/preference_store.h"
#include "platform/text/number_format.h"
#include "platform/ui/button.h"
#include "platform/world/world.h"
#include "services/currency/currency_manager.h"

namespace altar {

Handle<GrabGameScreen> GrabGameScreen::Instance;

namespace {
constexpr const char* kLevelKey = "level";
constexpr const char* kScreenshotName = "gg.png";
constexpr const char* kCoinCurrency = "igc_coin";
}  // namespace

std::string GrabGameScreen::where() const {
    return "GrabGameScreen on " + object().path();
}

// ---- creation and start ------------------------------------------------------------------

void GrabGameScreen::onCreate() {
    Instance = this;
    // Both instance handles are set before the content is copied below, so code that runs during
    // the copying can already reach the controller.
    LevelController::Instance = this;
    state = State::WaitingToStart;
    // A level left or restarted while paused must not leave this one frozen.
    world().setTimeScale(1);
    // Must come before CreateLevelContent, which reads the level chosen here.
    ChooseLevel();
    CreateLevelContent();
}

void GrabGameScreen::ChooseLevel() {
    const PreferenceStore* prefs = world().service<PreferenceStore>();
    const bool stored = prefs != nullptr && prefs->hasKey(kLevelKey);
    // A stored position wins over the level authored with the scene. If one is stored but the
    // group is missing or empty, the authored level is dropped as well and nothing is played.
    if (!stored && currentNodeSO != nullptr) {
        return;  // the level authored with the scene
    }
    const bool hasLevels = nodeGroupSO != nullptr && !nodeGroupSO->nodeSOList.empty();
    if (!hasLevels) {
        log().error(where() + ": " +
                    (nodeGroupSO == nullptr ? std::string("nodeGroupSO is not set")
                                            : "nodeGroupSO '" + nodeGroupSO->resourcePath() +
                                                  "' has no nodeSOList entries") +
                    "; no level content created");
        currentNodeSO = nullptr;
        return;
    }
    const auto& levels = nodeGroupSO->nodeSOList;
    std::size_t index = 0;
    if (stored) {
        // Positions outside the list, negative ones included, play the first level.
        const std::int32_t i = prefs->getInt(kLevelKey, 0);
        // The sign is tested before the cast to an unsigned type. With three levels, a stored 2
        // picks the last one, while 3 or -1 leaves the index at 0.
        if (i >= 0 && static_cast<std::size_t>(i) < levels.size()) {
            index = static_cast<std::size_t>(i);
        }
    }
    currentNodeSO = levels[index];
    // An empty entry is not skipped in favour of a neighbour: the level stays null, and the later
    // steps do without it.
    if (currentNodeSO == nullptr) {
        log().error(where() + ": nodeGroupSO '" + nodeGroupSO->resourcePath() +
                    "' has an empty nodeSOList entry " + std::to_string(index) +
                    "; no level content created");
    }
}

void GrabGameScreen::CreateLevelContent() {
    if (currentNodeSO == nullptr) {
        return;  // already reported
    }
    if (currentNodeSO->levelPrefab == nullptr) {
        log().error(where() + ": level '" + currentNodeSO->resourcePath() +
                    "' has no levelPrefab; no level content created");
        return;
    }
    SceneObject* spawnPoint = counterSpawnPoint.get();
    if (spawnPoint == nullptr) {
        log().error(where() + ": counterSpawnPoint is not set; no level content created");
        return;
    }
    CopyPlacement placement;
    // The spawn point supplies only its parent; its own position is not passed on. Without a
    // parent the placement keeps its defaults.
    if (SceneObject* parent = spawnPoint->parent()) {
        placement.parent = &parent->transform();
    }
    copyTemplate(world(), *currentNodeSO->levelPrefab, placement);
}

void GrabGameScreen::onStart() {
    if (PlayerInput* input = PlayerInput::Instance.get()) {
        input->OnPauseAction.add(*this, [this](PlayerInput* sender, const EmptyEventArgs& args) {
            GameInput_OnPauseAction(sender, args);
        });
        input->OnInteractAction.add(*this, [this](PlayerInput* sender, const EmptyEventArgs& args) {
            GameInput_OnInteractAction(sender, args);
        });
    } else {
        log().error(where() +
                    ": no PlayerInput in the scene; the level cannot be started "
                    "or paused by input");
    }
    // Opened even when no input was found, so the level's title and goals still show.
    OpenStartIntroPopup();
}

void GrabGameScreen::OpenStartIntroPopup() {
    if (Text* title = levelTitleText.get(); title != nullptr && currentNodeSO != nullptr) {
        title->text = LevelTitle();
    }
    OpenPopup<LevelIntroPop>(startIntroPopup, [this](LevelIntroPop& popup) {
        if (currentNodeSO != nullptr) {  // without a level (already reported) no goals show
            popup.SetGoals(currentNodeSO->recipeLevelGoal);
            popup.SetTitle(LevelTitle());
        }
    });
}

std::string GrabGameScreen::LevelTitle() const {
    if (currentNodeSO == nullptr) {
        return {};
    }
    // The separator belongs between two filled parts only: a detail of "Level 3" with an empty
    // name gives just "Level 3".
    if (currentNodeSO->strDetail.empty() || currentNodeSO->strName.empty()) {
        return currentNodeSO->strDetail + currentNodeSO->strName;
    }
    return currentNodeSO->strDetail + " \u00b7 " + currentNodeSO->strName;
}

// ---- input -------------------------------------------------------------------------------

void GrabGameScreen::GameInput_OnInteractAction(PlayerInput*, const EmptyEventArgs&) {
    // Further presses during the countdown, the play or after the end are ignored, so the
    // countdown cannot be started twice.
    if (state != State::WaitingToStart) {
        return;
    }
    countdownStartFrame_ = time().frameCount;
    EnterState(State::CountdownToStart);
}

void GrabGameScreen::GameInput_OnPauseAction(PlayerInput*, const EmptyEventArgs&) {
    TogglePauseGame();
}

// ---- per frame ---------------------------------------------------------------------------

void GrabGameScreen::onUpdate() {
    // Frame time is scaled, so a pause (time scale 0) holds both timers.
    const float dt = time().deltaTime;
    switch (state) {
        case State::WaitingToStart:
            if (currentNodeSO != nullptr) {
                // Raised on every frame of waiting, not once. A listener added late still receives
                // the goal, and handlers must cope with repeated calls.
                OnRecipeLoaded.raise(this, OnRecipeEventArgs{currentNodeSO->recipeLevelGoal});
            }
            SetCountdownText("Ready");
            break;
        case State::CountdownToStart:
            if (time().frameCount != countdownStartFrame_) {
                countdownToStartTimer -= dt;
            }
            SetCountdownText(formatOneDecimal(countdownToStartTimer));
            if (countdownToStartTimer < 0) {
                // Filled before the state changes, so listeners of the change already find the
                // full play time. A value authored in gamePlayingTimer is overwritten here.
                gamePlayingTimer = gamePlayingTimerMax;
                EnterState(State::GamePlaying);
            }
            break;
        case State::GamePlaying:
            gamePlayingTimer -= dt;
            if (Image* bar = slider.get()) {
                bar->fillAmount = GetGamePlayingTimerNormalized();
            }
            SetCountdownText("Playing");
            if (gamePlayingTimer < 0) {
                // Running out of time marks the level lost but opens no popup and leaves
                // isGameEnded unset. A later ToggleEndGame therefore still takes effect, and with
                // stars it makes won and lost both true. The flag is set before the event, so
                // listeners can read it.
                gameLost_ = true;
                EnterState(State::GameEnded);
            }
            break;
        case State::GameEnded:
            SetCountdownText("Time out");
            break;
    }
}

void GrabGameScreen::onLateUpdate() {
    CaptureScreenOnP();
}

void GrabGameScreen::CaptureScreenOnP() {
    const Input* input = world().service<Input>();
    if (input == nullptr || !input->keyWentDown(Key::P)) {
        return;
    }
    ScreenCapture* capture = world().service<ScreenCapture>();
    // Looked up only after a key press, so a missing renderer is logged once per press and not on
    // every frame.
    if (capture == nullptr) {
        log().warning(where() + ": no renderer; screenshot " + kScreenshotName + " skipped");
        return;
    }
    capture->captureName(kScreenshotName);
}

void GrabGameScreen::SetCountdownText(const std::string& text) {
    if (Text* label = countdownText.get()) {
        label->text = text;
    }
}

void GrabGameScreen::EnterState(State newState) {
    // Assigned before the event is raised, so a listener that asks the controller for its state
    // gets the new one.
    state = newState;
    OnStateChanged.raise(this, OnStateChangedEventArgs{newState});
}

float GrabGameScreen::GetGamePlayingTimerNormalized() const {
    if (gamePlayingTimerMax == 0) {
        return 1;
    }
    // With a maximum of 30 and 12 seconds left this gives 0.6. On the frame in which the timer
    // drops below zero it comes out slightly above 1.
    return 1 - gamePlayingTimer / gamePlayingTimerMax;
}

// ---- operations --------------------------------------------------------------------------

void GrabGameScreen::TogglePauseGame() {
    isGamePaused = !isGamePaused;
    if (isGamePaused) {
        world().setTimeScale(0);
        // Raised after the flag and the time scale have changed, so listeners already see the game
        // paused; resuming keeps the same order.
        OnGamePaused.raise(this);
    } else {
        world().setTimeScale(1);
        OnGameUnpaused.raise(this);
    }
}

void GrabGameScreen::ToggleEndGame(std::int32_t star) {
    if (!isGameEnded) {
        (star >= 1 ? gameWon_ : gameLost_) = true;
        // Recorded before the popup opens, so the win is noted whether or not the popup can be
        // created.
        if (star > 0 && currentNodeSO != nullptr) {
            CompletedLevels::MarkCompleted(world(), *currentNodeSO);
        }
        OpenEndGoalPopup(star);
    }
    // Assigned directly, not through EnterState, so OnStateChanged is not raised for this end. It
    // is raised with GameEnded only when the play timer runs out.
    state = State::GameEnded;
    isGameEnded = true;
}

void GrabGameScreen::OpenEndGoalPopup(std::int32_t star) {
    OpenPopup<LevelWinPop>(endGoalPopup, [this, star](LevelWinPop& popup) {
        popup.SetStars(star);
        if (star == 0) {
            // The reason is read at this moment, so SetEndReason has to be called before
            // ToggleEndGame for its text to show.
            popup.SetReason(endReason_);
        }
        // The reward and retry controls live in the popup's template, which cannot name the
        // scene's controller: the controller binds its claim and its restart to them here.
        SceneObject* reward = popup.rewardButton.get();
        // A popup without this object, or whose object has no Button, still opens; it just gets no
        // claim listener. The retry control below is treated the same way.
        if (Button* button = reward != nullptr ? reward->getComponent<Button>() : nullptr) {
            button->addListener(*this, [this] { OnClaimRewardButtonPressed(); });
        }
        SceneObject* retry = popup.retryButton.get();
        if (Button* button = retry != nullptr ? retry->getComponent<Button>() : nullptr) {
            button->addListener(*this, [this] { RestartLevel(); });
        }
    });
}

void GrabGameScreen::OnPauseButtonPressed() {
    // The empty callback has a use: without one OpenPopup returns before looking for the
    // component, and a template lacking LevelPausePop would go unreported.
    OpenPopup<LevelPausePop>(pausePopup, [](LevelPausePop&) {});
}

void GrabGameScreen::OnClaimRewardButtonPressed() {
    if (currentNodeSO == nullptr) {
        log().error(where() + ": no level is played; no reward to claim");
        return;
    }
    CurrencyManager::AddQuantity(world(), kCoinCurrency, currentNodeSO->rewardCoin);
}

void GrabGameScreen::RestartLevel() {
    // The new controller runs ChooseLevel again, so the same level returns as long as the stored
    // position has not changed.
    world().scenes().load(world().activeScene().buildIndex());
}

void GrabGameScreen::onDestroy() {
    // Leaving the level while paused (to the map) must not leave the next scene frozen.
    if (isGamePaused) {
        // Done only while paused, so that a time scale set by other code is left alone when the
        // level is not paused.
        world().setTimeScale(1);
    }
}

// ---- popups ------------------------------------------------------------------------------

SceneObject* GrabGameScreen::createPopup(const Template* popupTemplate) {
    // Each failure here returns null, which makes OpenPopup stop without calling its callback.
    if (popupTemplate == nullptr) {
        log().error(where() + ": no popup template given; no popup opened");
        return nullptr;
    }
    Canvas* canvas = popCanvas.get();
    if (canvas == nullptr) {
        log().error(where() + ": popCanvas is not set; popup '" + popupTemplate->resourcePath() +
                    "' not opened");
        return nullptr;
    }
    SceneObject* copy =
        copyTemplate(world(), *popupTemplate, CopyPlacement::under(canvas->transform()));
    if (copy != nullptr) {
        // Shows the popup even if the copy comes out inactive.
        copy->setActive(true);
    }
    return copy;
}

void GrabGameScreen::reportMissingPopupComponent(const SceneObject& copy) {
    log().error(where() + ": popup " + copy.path() +
                " lacks the component its opener expects; it stays open without set-up");
}

}  // namespace altar
