#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace altar {

// What every meta-game service shares: the preference keys, the names of the five service
// files and two counts. Each currency also keeps its quantity under its own id as key.
struct Constants {
    static constexpr std::int32_t currencyPackageCount = 3;  // offer rows of the buy panel
    static constexpr std::int32_t dailyChallangesCount = 3;  // challenges drawn and shown a day

    // Preference keys, with the kind of value each holds.
    static constexpr std::string_view DAILY_REWARD_TIME = "RETENTION_DAILY_REWARD_TIME";  // text
    static constexpr std::string_view DAILY_OPEN_COUNT = "RETENTION_DAILY_OPEN_COUNT";
    static constexpr std::string_view PLAYER_LEVEL = "PLAYER_LEVEL";
    static constexpr std::string_view PLAYER_XP = "PLAYER_XP";
    static constexpr std::string_view EQUIPPED_CHARACTER = "EQUIPPED_CHARACTER";  // text
    static constexpr std::string_view COLLECTIBLE_COUNT = "COLLECTIBLE_COUNT";
    static constexpr std::string_view COLLECTIBLE_INTERVAL = "COLLECTIBLE_INTERVAL";

    // The service files, each appended (leading slash included) to the persistent data
    // folder: see path().
    static constexpr std::string_view ACHIEVEMENT_PATH = "/Achievements.txt";
    static constexpr std::string_view TODAYS_CHALLENGE_PATH = "/TodaysChallenges.txt";
    static constexpr std::string_view SIM_SERVER_CHALLENGE_PATH = "/ServerChallenges.txt";
    static constexpr std::string_view PURCHASED_CHARACTERS = "/PurchasedCharacters.txt";
    static constexpr std::string_view UNLOCKED_COLLECTIBLES = "/UnlockedCollectibles.txt";

    // The full path of a service file: the folder's text with the file name appended as it
    // is. (Joining with the path operator would treat "/Achievements.txt" as absolute and
    // drop the folder.)
    static std::filesystem::path path(const std::filesystem::path& dataFolder,
                                      std::string_view fileName) {
        return std::filesystem::path(dataFolder.string() + std::string(fileName));
    }
};

}  // namespace altar
