#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_services/game_services.h"
#include "platform/world/frame_system.h"

namespace altar {

class World;

// A game-services backend that testers steer, standing in for the real one:
//   SignedIn   sign-in succeeds, every report is confirmed
//   SignedOut  sign-in is refused; the player stays signed out
//   Refusing   sign-in succeeds, every report is refused
//   Silent     sign-in succeeds, reports are never answered
// The player is signed out until a sign-in is answered. Answers are delivered on the main
// thread in the main-thread-work phase of a later frame than the request. Every report is
// kept (and logged as "Game services: report <id> <percent>"), and the achievements screen
// is a plain panel listing them.
class SimulatedGameServices final : public FrameSystem, public GameServices {
  public:
    enum class Mode { SignedIn, SignedOut, Refusing, Silent };

    struct Report {
        std::string achievementId;
        double percent = 0;
    };

    SimulatedGameServices(World& world, Mode mode) : world_(world), mode_(mode) {}

    // "signed-in", "signed-out", "refusing", "silent"; nullopt for anything else.
    static std::optional<Mode> ModeNamed(std::string_view name);

    void SignIn(Answer onSignedIn) override;
    bool IsSignedIn() const override { return signedIn_; }
    void ReportProgress(const std::string& achievementId, double percent,
                        Answer onReported) override;
    void ShowAchievementsUI() override;

    void onMainThreadWork(World& world) override;

    const std::vector<Report>& reports() const { return reports_; }
    Mode mode() const { return mode_; }

  private:
    struct Pending {
        std::int64_t askedInFrame;
        bool success;
        bool signIn;
        Answer answer;
    };

    World& world_;
    Mode mode_;
    bool signedIn_ = false;
    std::vector<Report> reports_;
    std::vector<Pending> pending_;
};

}  // namespace altar
