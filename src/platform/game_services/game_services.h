#pragma once

#include <functional>
#include <string>

namespace altar {

// The platform's game-services backend as the game uses it: signing the local player in,
// reporting achievement progress in percent, and the backend's own achievements screen.
// Answers come on the main thread in a later frame, or never; a caller whose object may be
// gone by then guards its callback (a Handle) itself.
class GameServices {
  public:
    using Answer = std::function<void(bool success)>;

    virtual ~GameServices() = default;

    virtual void SignIn(Answer onSignedIn) = 0;
    virtual bool IsSignedIn() const = 0;
    // `percent` is 0 to 100 (more once an achievement is passed).
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                Answer onReported) = 0;
    virtual void ShowAchievementsUI() = 0;
};

}  // namespace altar
