#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "appflow/base_manager.h"
#include "level/data/node_so.h"
#include "level/game_logic.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "platform/ui/text.h"

namespace altar {

// The manager of a level scene: counts level ends across scenes and runs under the preference
// "ads" and, 1.5 s of game time after the level is won or lost, asks for an interstitial on
// every second one (the ad control listens). Also the leave and skip operations of the level's
// controls, a debug label, and screenshots. A second live manager removes its own object.
class InGameManager : public BaseManager {
  public:
    static Handle<InGameManager> instance;

    const NodeSO* currentNodeSO = nullptr;
    const NodeSO* defaultNodeSO = nullptr;
    Handle<Text> debugText;
    bool allowSFX = true;
    // The level's game logic (a component that is a GameLogic), found at creation.
    Handle<Component> playerController;
    bool showads = true;   // this scene may still raise a wait event
    bool AddValue = true;  // this scene may still count a level end
    std::int32_t adsIndex = 0;
    Event<EmptyEventArgs, InGameManager> OnGameStart;
    Event<EmptyEventArgs, InGameManager> OnWaitForLevelComplete;
    Event<EmptyEventArgs, InGameManager> OnWaitForLevelFail;

    template <class F>
    static void describe(F& f) {
        BaseManager::describe(f);
        f.field("currentNodeSO", &InGameManager::currentNodeSO);
        f.field("defaultNodeSO", &InGameManager::defaultNodeSO);
        f.field("debugText", &InGameManager::debugText);
        f.field("allowSFX", &InGameManager::allowSFX);
        f.field("showads", &InGameManager::showads);
        f.field("AddValue", &InGameManager::AddValue);
        f.field("adsIndex", &InGameManager::adsIndex);
        f.action("ChangeScene", &InGameManager::ChangeScene);
        f.action("AbandonLevel", &InGameManager::AbandonLevel);
        f.action("QuitLevel", &InGameManager::QuitLevel);
        f.action("NextLevel", &InGameManager::NextLevel);
        f.action("EarnSkipLevel", &InGameManager::EarnSkipLevel);
        f.action("SpendSkipLevel", &InGameManager::SpendSkipLevel);
        f.action("InInitializeMethod", &InGameManager::InInitializeMethod);
        f.action("capturePNG", &InGameManager::capturePNG);
        f.action("SetDebugText", &InGameManager::SetDebugText);
    }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

    void ChangeScene(std::string sceneName);
    // All three go back to "LevelSelect".
    void AbandonLevel();
    void QuitLevel();
    void NextLevel();
    void EarnSkipLevel() {}
    void SpendSkipLevel();
    void InInitializeMethod();
    // Saves the screen as `name`.png in the export folder beside the data folder. Only a plain
    // file name is taken; "saved to" is logged once the file is written, an error if not.
    void capturePNG(std::string name);
    void SetDebugText(std::string msg);

    GameLogic* gameLogic() const;
    // The folder capturePNG writes to.
    std::filesystem::path ExportFolder() const;

  private:
    void CountLevelEnd();
    void EndWait(bool completed);
    void SkipListener(BaseManager*, const EmptyEventArgs&) {}

    bool completeWaitStarted_ = false;
    bool failWaitStarted_ = false;
    Event<EmptyEventArgs, BaseManager>::Id skipListener_ = 0;
    // A capture on its way to the export folder, checked once the frame has been written.
    std::filesystem::path exportPending_;
    std::int64_t exportFrame_ = -1;
    std::filesystem::file_time_type exportRequested_{};
};

}  // namespace altar
