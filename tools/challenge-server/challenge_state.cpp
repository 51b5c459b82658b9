#include "challenge_state.h"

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
    return true;
}

bool writeChallengeState(const DataFolder& files, const std::filesystem::path& path,
                         const ChallengeSet& set) {
    return files.writeText(path, dumpJson(challengeSetToJson(set), 2) + "\n");
}

}  // namespace altar
