/*
 * Runs the achievements service against a simulated game-services backend and checks progress,
 * completion, reporting and the saved file. AchievementWorld prepares the backend, the stored file
 * and the sign-in, and only then builds the service, because the start already reads the file and
 * reports unsynced progress. An increment changes the progress at once and may send a report,
 * whose answer comes in a later frame, so tests run frames before they look at the synced flag.
 * Several tests pass the saved text of one world into the next to play a restart.
 */
#include "services/achievements/achievements.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/game_services/simulated_game_services.h"
#include "platform/storage/preference_store.h"
#include "services/constants.h"
#include "services/service_world.h"

namespace altar::testing {
namespace {

using Mode = SimulatedGameServices::Mode;

Achievement achievement(std::string id, float progress, float max, bool synced = false) {
    Achievement a;
    // Built before the next line moves id away; swapping the two would leave the name without its
    // id.
    a.name = id + " name";
    a.achievementId = std::move(id);
    a.progress = progress;
    a.maxProgress = max;
    a.syncedWithGameService = synced;
    return a;
}

// Achievements over a simulated backend; `signIn` asks for a sign-in at once (answered in
// the next frame) before the service starts.
struct AchievementWorld : ServiceWorld {
    SimulatedGameServices& backend;
    std::filesystem::path file;

    // Without stored text no file is laid down, and the service starts from the settings list.
    // With it, the file decides and the list passed here is ignored, unless the file cannot be
    // read as achievements.
    explicit AchievementWorld(Mode mode, std::vector<Achievement> list,
                              std::optional<std::string> stored = std::nullopt, bool signIn = true)
        : backend(g.world.addService<SimulatedGameServices>(g.world, mode)) {
        world.exposeService<GameServices>(backend);
        file = Constants::path(g.data.root(), Constants::ACHIEVEMENT_PATH);
        g.data.createFolder(g.data.root());
        if (stored) {
            g.data.writeText(file, *stored);
        }
        if (signIn) {
            backend.SignIn({});
            // Lets the sign-in answer arrive; otherwise the service would start signed out even in
            // Mode::SignedIn and skip its sync pass.
            g.run(1);
        }
        buildHolder([&](Retention& r) {
            r.achievements.useAchievements = true;
            r.achievements.achievements = std::move(list);
            r.collectibles.useCollectibles = true;
            r.collectibles.achievementUnlock = true;
            // Equal bounds leave 100 as the only possible interval.
            r.collectibles.minInterval = r.collectibles.maxInterval = 100;
            r.collectibles.collectibels = {Collectible{"card", "Card", nullptr, false, 0}};
        });
        g.run(1);
    }
    // The marker keeps a missing file apart from an empty one.
    std::string fileText() { return g.data.readText(file).value_or("<none>"); }
    // The lookup gives null for an unknown id or a switched-off service, so call this only for an
    // id known to be in the list.
    Achievement& info(const std::string& id) {
        return *Achievements::GetAchievementInfo(world, id);
    }
    // Keeps the order of the reports and any repeats, so a comparison also catches an achievement
    // reported twice.
    std::vector<std::string> reportedIds() {
        std::vector<std::string> ids;
        for (const auto& r : backend.reports()) {
            ids.push_back(r.achievementId);
        }
        return ids;
    }
};

const char* kIdA = "CgkI4a2bc3de5fEAIQ";  // 18 characters, as the backend issues them
// Differs from kIdA in the last character alone, so a lookup has to compare whole ids.
const char* kIdB = "CgkI4a2bc3de5fEAIR";

TEST(Achievements, AFirstStartWritesTheSettingsListAndLaterStartsReadTheFile) {
    // Outlives the inner block, which destroys the first world before the second one starts from
    // its text.
    std::string written;
    {
        AchievementWorld s(Mode::SignedOut, {achievement(kIdA, 0, 10), achievement(kIdB, 0.5f, 3)},
                           std::nullopt, false);
        written = s.fileText();
        EXPECT_EQ(written,
                  std::string("{\"useAchievements\":true,\"achievements\":[{\"name\":\"") + kIdA +
                      " name\",\"achievementId\":\"" + kIdA +
                      "\",\"progress\":0,\"maxProgress\":10,\"syncedWithGameService\":false},"
                      "{\"name\":\"" +
                      kIdB + " name\",\"achievementId\":\"" + kIdB +
                      "\",\"progress\":0.5,\"maxProgress\":3,\"syncedWithGameService\":false}]}\n");
        EXPECT_EQ(Achievements::instance->achievementsJson + "\n", written);
    }
    // The file's list is the list: a new achievement in the settings is not seen.
    AchievementWorld s(Mode::SignedOut, {achievement(kIdA, 0, 10), achievement("new", 0, 1)},
                       written, false);
    EXPECT_EQ(Achievements::GetAchievementInfo(s.world, "new"), nullptr);
    EXPECT_FLOAT_EQ(s.info(kIdB).progress, 0.5f);
    EXPECT_EQ(s.retention->achievements.achievements.size(), 2u);
}

TEST(Achievements, ASignedInCompletionReportsAndCountsACollectible) {
    AchievementWorld s(Mode::SignedIn, {achievement(kIdA, 9.5f, 10, true)});
    ASSERT_TRUE(s.backend.IsSignedIn());
    EXPECT_TRUE(s.backend.reports().empty());  // synced already: the start reports nothing
    // 9.5 + 1 passes the target of 10. Neither value is clamped: the progress stays 10.5, and the
    // report says 10.5 / 10 * 100 = 105 percent.
    Achievements::IncrementProgress(s.world, kIdA, 1);
    ASSERT_EQ(s.backend.reports().size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(s.backend.reports()[0].percent), 105.0f);
    EXPECT_TRUE(s.log().contains("Achievement Complete"));
    // The collectible is counted with the completion itself, before the backend has answered.
    EXPECT_EQ(s.g.prefs.getInt(Constants::COLLECTIBLE_COUNT), 1);
    EXPECT_FALSE(s.log().contains("Server: True"));  // the answer comes in a later frame
    s.g.run(1);
    EXPECT_TRUE(s.log().contains("Server: True"));
    EXPECT_TRUE(s.info(kIdA).syncedWithGameService);
    EXPECT_NE(
        s.fileText().find("\"progress\":10.5,\"maxProgress\":10,\"syncedWithGameService\":true"),
        std::string::npos);
    // A completed achievement takes no further progress and sends no second report.
    Achievements::IncrementProgress(s.world, kIdA, 1);
    EXPECT_TRUE(s.log().contains("Achievement Completed Already"));
    EXPECT_EQ(s.backend.reports().size(), 1u);
    Achievements::IncrementProgress(s.world, "nope", 1);
    EXPECT_TRUE(s.log().contains(LogLevel::Error, "Achievement doesn't exist"));
}

TEST(Achievements, SignedOutProgressIsSyncedOnceByALaterSignedInStart) {
    std::string stored;
    {
        AchievementWorld s(
            Mode::SignedOut,
            {achievement(kIdA, 0, 10), achievement(kIdB, 0, 2), achievement("z", 0, 5)},
            std::nullopt, true);
        // In this mode the sign-in was asked for but did not succeed, so the increments below run
        // signed out.
        EXPECT_FALSE(s.backend.IsSignedIn());
        Achievements::IncrementProgress(s.world, kIdA, 3);
        Achievements::IncrementProgress(s.world, kIdB, 2);  // completed while signed out
        EXPECT_TRUE(s.log().contains(LogLevel::Warning, "User not authenticated"));
        EXPECT_FALSE(s.info(kIdA).syncedWithGameService);
        EXPECT_TRUE(s.backend.reports().empty());
        EXPECT_EQ(s.g.prefs.getInt(Constants::COLLECTIBLE_COUNT, 0), 0);  // none when signed out
        // Signed-out increments are in the file without an explicit sync: 3 of 10 for kIdA and 2
        // of 2 for kIdB, which each start below reads back.
        stored = s.fileText();
    }
    struct Case {
        Mode mode;
        bool synced;
    };
    // Each mode gets the same two reports and differs only in the answer, so only SignedIn may
    // turn the flags true.
    for (const Case c :
         {Case{Mode::SignedIn, true}, Case{Mode::Refusing, false}, Case{Mode::Silent, false}}) {
        AchievementWorld s(c.mode, {}, stored);
        // The start's sync pass: each achievement with progress once, the one at 0 never.
        EXPECT_EQ(s.reportedIds(), (std::vector<std::string>{kIdA, kIdB}));
        // The stored 3 of 10 gives 3 / 10 * 100 = 30 percent.
        EXPECT_FLOAT_EQ(static_cast<float>(s.backend.reports()[0].percent), 30.0f);
        s.g.run(2);
        EXPECT_EQ(s.info(kIdA).syncedWithGameService, c.synced);
        EXPECT_EQ(s.info(kIdB).syncedWithGameService, c.synced);
        // The flags set by answers reach the file with the next save.
        Achievements::SyncWithGameService(s.world);
        const Json file = *parseJson(s.fileText());
        EXPECT_EQ(file["achievements"][0]["syncedWithGameService"], c.synced);
        EXPECT_EQ(file["achievements"][1]["syncedWithGameService"], c.synced);
        // The third one, "z", is still at 0 and was never reported, so its flag stays false even
        // when the backend accepts reports.
        EXPECT_EQ(file["achievements"][2]["syncedWithGameService"], false);
    }
}

TEST(Achievements, RefusedAndUnansweredReportsStayUnsynced) {
    {
        // Starts as synced so that the check below sees the flag being taken back.
        AchievementWorld s(Mode::Refusing, {achievement(kIdA, 0, 10, true)});
        Achievements::IncrementProgress(s.world, kIdA, 1);
        s.g.run(1);
        EXPECT_TRUE(s.log().contains("Server: False"));
        EXPECT_FALSE(s.info(kIdA).syncedWithGameService);
    }
    {
        // With the report unanswered, the new progress waits in memory for the next save, unlike
        // the signed-out increments above, which reach the file at once.
        AchievementWorld s(Mode::Silent, {achievement(kIdA, 0, 10)});
        Achievements::IncrementProgress(s.world, kIdA, 4);
        s.g.run(3);
        EXPECT_FLOAT_EQ(s.info(kIdA).progress, 4);
        EXPECT_EQ(s.fileText().find("\"progress\":4"), std::string::npos);  // in memory only
        Achievements::SyncWithGameService(s.world);  // the next save writes it
        EXPECT_NE(s.fileText().find("\"progress\":4"), std::string::npos);
    }
}

TEST(Achievements, ATargetNotAbove0IsNeverReported) {
    // 1 / 0 has no percentage, and -1 / -5 would pass for a positive 20 percent. The target alone
    // decides, so neither the start, the increment nor the sync sends a report.
    AchievementWorld s(Mode::SignedIn, {achievement(kIdA, 1, 0), achievement(kIdB, -1, -5)});
    Achievements::IncrementProgress(s.world, kIdB, 1);
    Achievements::SyncWithGameService(s.world);
    EXPECT_TRUE(s.backend.reports().empty());
    EXPECT_TRUE(s.log().contains(LogLevel::Warning,
                                 std::string("Achievement ") + kIdA +
                                     " has no target above 0; its progress is not reported"));
}

TEST(Achievements, AnAnswerAfterTheServiceIsGoneIsDropped) {
    AchievementWorld s(Mode::SignedIn, {achievement(kIdA, 0, 10)});
    Achievements::IncrementProgress(s.world, kIdA, 1);
    // Removes the service between the report and its answer, which is due in the next frame and
    // must not reach a destroyed service.
    s.world.destroyNow(*s.holder);
    s.g.run(1);
    EXPECT_FALSE(s.log().contains("Server: True"));
}

TEST(Achievements, ABrokenFileIsKeptAndTheSettingsListUsed) {
    // One wrongly typed field, a string where progress needs a number, rejects the whole file.
    AchievementWorld s(Mode::SignedOut, {achievement(kIdA, 0, 10)},
                       std::string("{\"achievements\": [{\"progress\": \"half\"}]}"), false);
    EXPECT_NE(s.fileText().find(kIdA), std::string::npos);
    // The old text survives under the same path with ".broken" added, while the original path now
    // holds the settings list.
    EXPECT_EQ(s.g.data.readText(s.file.string() + ".broken").value_or(""),
              "{\"achievements\": [{\"progress\": \"half\"}]}");
    EXPECT_TRUE(logHas(s.log(), LogLevel::Warning,
                       "Achievements.txt is not a list of achievements (achievements[0].progress: "
                       "expected a number)"));
}

TEST(Achievements, ASwitchedOffServiceAnswersEveryCallWithItsError) {
    ServiceWorld s;
    // Built without settings, so useAchievements stays off.
    s.buildHolder();
    Achievements::IncrementProgress(s.world, kIdA, 1);
    Achievements::SyncWithGameService(s.world);
    EXPECT_EQ(Achievements::GetAchievementInfo(s.world, kIdA), nullptr);
    // One error for each of the three calls above; none of them fails silently.
    EXPECT_EQ(s.log().count("Achievements not active"), 3u);
}

}  // namespace
}  // namespace altar::testing
