#include "challenge_state.h"

#include "second_count.h"

namespace altar {

bool readChallengeState(const DataFolder& files, const std::filesystem::path& path, Log& log,
                        std::optional<ChallengeSet>& set) {
    set.reset();
    const auto text = files.readText(path);
    if (!text) {
        return !files.exists(path);  // missing is a fresh start; unreadable was logged
    }
    const std::string where = "State file '" + files.resolve(path).string() + "': ";
    std::string error;
    const auto value = parseJson(*text, &error);
    if (!value) {
        log.error(where + error);
        return false;
    }
    set = challengeSetFromJson(*value, error);
    if (!set) {
        log.error(where + error);
        return false;
    }
    if (!isSecondCountInRange(set->startDate)) {
        // Not a start any clock of ours can have: begin again as without a state file.
        log.warning(where + "member \"startDate\" " + std::to_string(set->startDate) +
                    " is outside years 1 to 9999; starting a new set");
        set.reset();
    }
    return true;
}

bool writeChallengeState(const DataFolder& files, const std::filesystem::path& path,
                         const ChallengeSet& set) {
    return files.writeText(path, dumpJson(challengeSetToJson(set), 2) + "\n");
}

}  // namespace altar
