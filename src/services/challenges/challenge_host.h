#pragma once

#include <string>

#include "platform/world/frame_system.h"

namespace altar {

// An address given on the program's command line for the outside challenge server; with it
// the daily challenges ask that server, whatever their settings say (testers point the game
// at a server of their own this way).
struct ChallengeHost : ServiceBase {
    explicit ChallengeHost(std::string address) : url(std::move(address)) {}
    std::string url;
};

}  // namespace altar
