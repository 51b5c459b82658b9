// The challenge server's texts: its state file and answer (a set) and its pool.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "challenge_rotation.h"
#include "challenge_set.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static altar::Log* log = [] {
        auto* l = new altar::Log();
        l->setConsole(false);
        return l;
    }();
    std::string error;
    if (const auto value = altar::parseJson(text, &error)) {
        if (auto set = altar::challengeSetFromJson(*value, error)) {
            altar::challengeSetToJson(*set);
            // A kept set with any start, asked at the extremes of the clock.
            altar::ChallengeRotation rotation(*log, set->challenges, 1);
            rotation.restore(*set);
            rotation.setAt(0);
            rotation.setAt(315'537'897'599);
            altar::ChallengeRotation::secondsUntilRenewal(*set, 63'850'000'000);
        }
    }
    if (auto pool = altar::parseChallengePool(text, "fuzz", 3, *log)) {
        altar::ChallengeRotation rotation(*log, std::move(*pool), 7, 63'850'000'000);
        rotation.setAt(63'850'000'000 + 86'400 * 3);
    }
    log->clearCapture();
    return 0;
}
