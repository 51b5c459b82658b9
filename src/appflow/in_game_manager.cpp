/*
 * Runs a level scene from outside its game logic: it polls for a win or loss on update, keeps a
 * level-end count in the preferences and raises a wait event when that count calls for an ad.
 * `onUpdate` counts the end and starts a timer, and `EndWait` decides when the timer fires. The
 * count outlives the scene, while the flags that limit counting and raising to once belong to this
 * manager. Screenshots exported by `capturePNG` are confirmed later in `onLateUpdate`.
 */
#include "appflow/in_game_manager.h"

#include <system_error>

#include "appflow/ad_control.h"
#include "platform/capture/capture_name.h"
#include "platform/capture/screen_capture.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preference_store.h"
#include "platform/time/scheduler.h"
#include "platform/world/world.h"

namespace altar {

Handle<InGameManager> InGameManager::instance;

namespace {
constexpr std::string_view kAdsKey = "ads";
constexpr std::int32_t kInterstitialEvery = 2;
constexpr float kWaitSeconds = 1.5f;
constexpr std::string_view kLeaveScene = "LevelSelect";
constexpr std::string_view kScreenshotName = "fr.png";
}  // namespace

void InGameManager::onCreate() {
    if (instance && instance.get() != this) {
        world().destroy(object());
        return;
    }
    instance = this;
    // The game logic is found by cast, as any component may implement GameLogic; the first match
    // is taken.
    for (Component* c : world().findAll<Component>()) {
        if (dynamic_cast<GameLogic*>(c) != nullptr) {
            playerController = c;
            break;
        }
    }
}

void InGameManager::onStart() {
    if (!OnGameStart.empty()) {
        OnGameStart.raise(this);
    }
}

GameLogic* InGameManager::gameLogic() const {
    // The cast is repeated on each call, and an empty handle gives null, which `onUpdate` accepts.
    return dynamic_cast<GameLogic*>(playerController.get());
}

void InGameManager::onUpdate() {
    PreferenceStore* prefs = world().service<PreferenceStore>();
    if (prefs == nullptr) {
        return;
    }
    // Read afresh on each update, so `CountLevelEnd` adds one to the stored value, not to a stale
    // copy.
    adsIndex = prefs->getInt(kAdsKey, 0);
    const GameLogic* logic = gameLogic();
    if (logic == nullptr) {
        return;
    }
    // Lost wins over won: a level won and lost in one frame takes the failure path.
    if (logic->GameLost()) {
        // Reached on each update while the level stays lost; `AddValue` limits the count to one
        // and the flag below limits the timer to one.
        CountLevelEnd();
        if (!failWaitStarted_) {
            failWaitStarted_ = true;
            world().scheduler().after(*this, kWaitSeconds, [this] { EndWait(false); });
        }
    } else if (logic->GameWon()) {
        CountLevelEnd();
        if (!completeWaitStarted_) {
            completeWaitStarted_ = true;
            world().scheduler().after(*this, kWaitSeconds, [this] { EndWait(true); });
        }
    }
}

void InGameManager::CountLevelEnd() {
    if (!AddValue) {
        return;
    }
    if (PreferenceStore* prefs = world().service<PreferenceStore>()) {
        prefs->setInt(kAdsKey, adsIndex + 1);
    }
    AddValue = false;
}

void InGameManager::EndWait(bool completed) {
    PreferenceStore* prefs = world().service<PreferenceStore>();
    // With 1 stored, this level's end writes 2, which matches here and resets the count to 0. With
    // 0 stored it writes 1 and no event follows.
    if (prefs == nullptr || prefs->getInt(kAdsKey, 0) != kInterstitialEvery || !showads) {
        return;
    }
    prefs->setInt(kAdsKey, 0);
    // Count and flag are cleared before the raise, so listeners see the reset state, and a second
    // timer, if both a loss and a win were seen, raises nothing.
    showads = false;
    auto& event = completed ? OnWaitForLevelComplete : OnWaitForLevelFail;
    if (!event.empty()) {
        event.raise(this);
    }
}

void InGameManager::ChangeScene(std::string sceneName) {
    if (!world().scenes().load(sceneName)) {
        log().error("InGameManager: no scene '" + sceneName + "' to load");
    }
}

void InGameManager::AbandonLevel() {
    ChangeScene(std::string(kLeaveScene));
}

void InGameManager::QuitLevel() {
    ChangeScene(std::string(kLeaveScene));
}

void InGameManager::NextLevel() {
    ChangeScene(std::string(kLeaveScene));
}

void InGameManager::SpendSkipLevel() {
    OnInitializeMethod();
    if (AdControl* control = AdControl::instance.get()) {
        control->ShowRewarded();
    } else {
        log().error("InGameManager: no ad control to show a rewarded ad");
    }
}

void InGameManager::InInitializeMethod() {
    log().info("extra effort");
    // Dropping the earlier listener first keeps repeated calls from stacking up handlers.
    OnSkipLevel.remove(skipListener_);
    skipListener_ = OnSkipLevel.add(*this, [this](BaseManager* sender, const EmptyEventArgs& args) {
        SkipListener(sender, args);
    });
}

void InGameManager::SetDebugText(std::string msg) {
    if (Text* label = debugText.get()) {
        label->text = std::move(msg);
    }
}

std::filesystem::path InGameManager::ExportFolder() const {
    const DataFolder* data = world().service<DataFolder>();
    // An empty path means no data folder, and `capturePNG` tests for it. Root "a/data" gives
    // "a/data/../Exported", which is "a/Exported".
    return data == nullptr ? std::filesystem::path() : data->root() / ".." / "Exported";
}

void InGameManager::capturePNG(std::string name) {
    const std::string file = name + ".png";
    // The extension is added before the check, so the name judged is the one written, and a
    // refusal comes before any folder is made.
    if (auto problem = captureNameProblem(file)) {
        log().error("capturePNG: the name \"" + name + "\" is refused: " + *problem);
        return;
    }
    ScreenCapture* capture = world().service<ScreenCapture>();
    const std::filesystem::path folder = ExportFolder();
    if (capture == nullptr || folder.empty()) {
        log().error("capturePNG: " + file + " not saved: no screen capture or data folder");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        log().error("capturePNG: cannot create " + folder.string() + ": " + ec.message());
        return;
    }
    if (!capture->captureName(file, folder)) {
        log().error("capturePNG: " + file + " not saved");
        return;
    }
    // The frame is written at the end of this frame; the next frame tells whether it was.
    exportPending_ = folder / file;
    exportFrame_ = world().time().frameCount;
    exportRequested_ = std::filesystem::file_time_type::clock::now();
}

void InGameManager::onLateUpdate() {
    // The strict comparison skips the frame that asked: requested in frame 100, the file is
    // checked in 101 at the earliest.
    if (!exportPending_.empty() && world().time().frameCount > exportFrame_) {
        std::error_code ec;
        const auto written = std::filesystem::last_write_time(exportPending_, ec);
        // File times may be coarser than the clock: a second's slack.
        if (!ec && written + std::chrono::seconds(1) >= exportRequested_) {
            const DataFolder* data = world().service<DataFolder>();
            log().info("saved to " + (data != nullptr ? data->root().string() : std::string()));
        } else {
            log().error("capturePNG: " + exportPending_.string() + " was not written");
        }
        // Cleared on success and failure alike, so the outcome is logged once.
        exportPending_.clear();
    }
    const Input* input = world().service<Input>();
    if (input == nullptr || !input->keyWentDown(Key::P)) {
        return;
    }
    if (ScreenCapture* capture = world().service<ScreenCapture>()) {
        capture->captureName(kScreenshotName);
    } else {
        log().warning("InGameManager: no renderer, no screenshot");
    }
}

}  // namespace altar
