/*
 * Tests owning, buying and equipping characters, where ownership lives in a stored list of ids and
 * the equipped id and the coins live in the preferences. CharacterWorld prepares those stores
 * first and starts the service last, because the start reads the list and decides from it who is
 * owned. The tests then call static functions with the world and compare the answer, the file
 * text, the coins and the log. Damaged files, a folder in place of the file, a switched-off
 * service and an empty roster are covered too.
 */
#include "services/characters/character_selection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/data_folder.h"
#include "platform/storage/preference_store.h"
#include "services/constants.h"
#include "services/service_world.h"

namespace altar::testing {
namespace {

using Ids = std::vector<std::string>;

Character character(std::string id, std::string currencyId, std::int32_t price,
                    bool ownedFromStart = false) {
    Character c;
    // The id is copied here because the name below needs it again, while the currency id is used
    // once and can be moved.
    c.characterId = id;
    c.name = id + " name";
    c.currencyId = std::move(currencyId);
    c.characterAmount = price;
    c.unlocked = ownedFromStart;
    return c;
}

// Three characters, the second owned from the start, and one priced in a real-money currency.
std::vector<Character> roster() {
    return {character("knight", "igc_coin", 100), character("mage", "igc_coin", 50, true),
            character("rogue", "igc_coin", 300), character("prince", "pack_small", 1)};
}

// Puts the stored state in place before the service exists. The order in the constructor matters:
// folder, file, hook, coins, and the start at the very end.
struct CharacterWorld : ServiceWorld {
    std::filesystem::path file;

    // `stored`: the file's text before the service starts, when there is one.
    explicit CharacterWorld(std::int32_t coins = 0,
                            const std::optional<std::string>& stored = std::nullopt,
                            const std::function<void(CharacterWorld&)>& before = {}) {
        file = Constants::path(g.data.root(), Constants::PURCHASED_CHARACTERS);
        // The folder has to exist before a test's text, or a hook's file, can be written into it.
        g.data.createFolder(g.data.root());
        if (stored) {
            g.data.writeText(file, *stored);
        }
        // The hook runs after the file is written and before the service reads it, so it can still
        // change preferences or put something else at the path.
        if (before) {
            before(*this);
        }
        // Set after the hook, so the constructor's coin argument wins over an igc_coin value the
        // hook might store.
        g.prefs.setInt("igc_coin", coins);
        buildWith({currency("igc_coin"), currency("pack_small", {}, true)}, roster());
    }
    std::string fileText() { return g.data.readText(file).value_or("<none>"); }
    Ids owned() { return CharacterSelection::GetUnlockedCharacters(world); }
};

TEST(CharacterSelection, AFirstStartStoresTheCharactersOwnedFromTheStart) {
    CharacterWorld s;
    EXPECT_EQ(s.fileText(), "[\"mage\"]\n");
    EXPECT_EQ(s.owned(), Ids{"mage"});
    // The locked ids keep the order of the roster, with the owned "mage" left out.
    EXPECT_EQ(CharacterSelection::GetLockedCharacters(s.world), (Ids{"knight", "rogue", "prince"}));
    // Nothing equipped yet: the first of the list counts, owned or not.
    EXPECT_EQ(CharacterSelection::GetEquippedCharacter(s.world)->characterId, "knight");
    EXPECT_EQ(CharacterSelection::GetCharacterIndex(s.world, "rogue"), 2);
    // An unknown id gives -1, so callers must check the index before using it on the list.
    EXPECT_EQ(CharacterSelection::GetCharacterIndex(s.world, "nobody"), -1);
    EXPECT_TRUE(CharacterSelection::GetCharacter(s.world, "mage")->unlocked);
    EXPECT_FALSE(CharacterSelection::GetCharacter(s.world, "knight")->unlocked);
    EXPECT_FALSE(CharacterSelection::GetCharacter(s.world, "nobody"));
}

// Runs each purchase against its own world and checks answer, coins and file together, so that a
// refusal which still charges or stores something is noticed.
TEST(CharacterSelection, BuyingChargesOnlyWhatItGrants) {
    struct Case {
        const char* id;
        std::int32_t coins;
        bool success;
        const char* message;
        // Equals coins for the refused purchases, and coins less the price of 100 for the granted
        // ones.
        std::int32_t coinsAfter;
        const char* file;
        LogLevel level;
        const char* line;  // or nullptr
    };
    // The price of "knight" is 100: exactly 100 coins suffice and leave 0, 250 leave 150, and 99
    // are refused. "prince" is refused whatever the balance, since its currency is a real-money
    // one, and the owned "mage" is not charged twice.
    const Case cases[] = {
        {"knight", 100, true, "Purchase Success", 0, "[\"mage\",\"knight\"]\n", LogLevel::Info,
         nullptr},
        {"knight", 250, true, "Purchase Success", 150, "[\"mage\",\"knight\"]\n", LogLevel::Info,
         nullptr},
        {"knight", 99, false, "Not enough money!", 99, "[\"mage\"]\n", LogLevel::Info,
         "Not enough amount of currency!"},
        {"prince", 500, false, "Can't buy character with IAP! Use in game currency", 500,
         "[\"mage\"]\n", LogLevel::Warning, "Can't buy character with IAP!"},
        {"mage", 500, false, "Aready Purchased!", 500, "[\"mage\"]\n", LogLevel::Info, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " with " + std::to_string(c.coins));
        CharacterWorld s(c.coins);
        // Starts empty so that a callback which did not run differs from one that reported
        // failure. The fatal check below guards the reads that follow.
        std::optional<std::pair<bool, std::string>> answer;
        CharacterSelection::BuyCharacter(
            s.world, c.id, [&](bool ok, const std::string& m) { answer.emplace(ok, m); });
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->first, c.success);
        EXPECT_EQ(answer->second, c.message);
        EXPECT_EQ(s.quantity("igc_coin"), c.coinsAfter);
        EXPECT_EQ(s.fileText(), c.file);
        // "mage" is owned from the start and stays owned although buying it fails. The conversion
        // to a string compares the characters and not two pointers.
        EXPECT_EQ(CharacterSelection::IsCharacterUnlocked(s.world, c.id),
                  c.success || std::string(c.id) == "mage");
        if (c.line != nullptr) {
            EXPECT_TRUE(s.log().contains(c.level, c.line));
        }
    }
}

// An unknown id is a caller's mistake and is reported in the log alone, so code waiting for the
// purchase callback gets no answer in this case.
TEST(CharacterSelection, AnUnknownCharacterIsRefusedWithoutACallback) {
    CharacterWorld s(1000);
    bool called = false;
    CharacterSelection::BuyCharacter(s.world, "nobody",
                                     [&](bool, const std::string&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(CharacterSelection::UnlockCharacter(s.world, "nobody"));
    CharacterSelection::EquipCharacter(s.world, "nobody");
    // Buying, unlocking and equipping each log the message once, which makes three.
    EXPECT_EQ(s.log().count("Character Id not available!"), 3u);
    EXPECT_EQ(s.quantity("igc_coin"), 1000);
    // The refused equip must not leave an id in the preferences, as a later start would read it
    // back.
    EXPECT_FALSE(s.g.prefs.hasKey(Constants::EQUIPPED_CHARACTER));
}

TEST(CharacterSelection, OnlyOwnedCharactersCanBeEquipped) {
    CharacterWorld s;
    CharacterSelection::EquipCharacter(s.world, "rogue");
    EXPECT_TRUE(s.log().contains(LogLevel::Info, "Buy this character first!"));
    // A refusal stores nothing, so the previous choice, here none at all, remains in force.
    EXPECT_FALSE(s.g.prefs.hasKey(Constants::EQUIPPED_CHARACTER));

    // A character won as a reward can be equipped at once.
    EXPECT_TRUE(CharacterSelection::UnlockCharacter(s.world, "rogue"));
    // The second unlock returns false because the character is owned by now, and the file check
    // below shows that its id was not added twice.
    EXPECT_FALSE(CharacterSelection::UnlockCharacter(s.world, "rogue"));
    EXPECT_EQ(s.fileText(), "[\"mage\",\"rogue\"]\n");
    CharacterSelection::EquipCharacter(s.world, "rogue");
    EXPECT_EQ(s.g.prefs.getString(Constants::EQUIPPED_CHARACTER), "rogue");
    EXPECT_EQ(CharacterSelection::GetEquippedCharacter(s.world)->characterId, "rogue");
    // The locked list is the state at start.
    EXPECT_EQ(CharacterSelection::GetLockedCharacters(s.world), (Ids{"knight", "rogue", "prince"}));
}

// Once a list is stored it overrules the flags in the settings, in both directions: "rogue"
// becomes owned and "mage" loses its initial ownership.
TEST(CharacterSelection, TheStoredListDecidesWhoIsOwned) {
    // "gone" matches no character in the roster. It stays in the list and in the file, so an id
    // without a character does not spoil the ids around it.
    CharacterWorld s(0, "[\"rogue\",\"gone\"]\n", [](CharacterWorld& w) {
        // Written before the start, as if an earlier run had equipped the character.
        w.g.prefs.setString(Constants::EQUIPPED_CHARACTER, "rogue");
    });
    // "mage" is owned in the settings but not in the file: locked, and its flag says so.
    EXPECT_EQ(s.owned(), (Ids{"rogue", "gone"}));
    EXPECT_FALSE(CharacterSelection::IsCharacterUnlocked(s.world, "mage"));
    EXPECT_FALSE(CharacterSelection::GetCharacter(s.world, "mage")->unlocked);
    EXPECT_TRUE(CharacterSelection::GetCharacter(s.world, "rogue")->unlocked);
    EXPECT_EQ(CharacterSelection::GetEquippedCharacter(s.world)->characterId, "rogue");
    EXPECT_EQ(s.fileText(), "[\"rogue\",\"gone\"]\n");  // read, not rewritten
}

TEST(CharacterSelection, AnUnparsableFileIsTakenAsEmptyAndKeptInACopy) {
    // Text that is not JSON, an object instead of an array, an array with a number among the ids,
    // and an array cut off before its end. One bad element discards the whole list.
    const char* texts[] = {"not json", "{\"ids\": []}", "[\"rogue\", 3]", "[\"rogue\""};
    // The second round begins with an older copy in place, to show that the new copy does not
    // overwrite it.
    for (bool copyExists : {false, true}) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(text) + (copyExists ? " (a copy exists already)" : ""));
            CharacterWorld s(0, std::string(text), [&](CharacterWorld& w) {
                if (copyExists) {
                    w.g.data.writeText(w.file.string() + ".broken", "older");
                }
            });
            bool warned = false;
            for (const auto& line : s.log().captured()) {
                // Requires the file's path at the very start of the warning, and carries the flag
                // along so that one matching line is enough.
                warned =
                    warned || (line.level == LogLevel::Warning &&
                               line.text.rfind(s.file.string() + " is not a list of ids", 0) == 0);
            }
            EXPECT_TRUE(warned);
            EXPECT_EQ(s.owned(), Ids{"mage"});
            // After the fallback the service stores the characters owned from the start, just as
            // on a first run, which is why the damaged text must be copied aside beforehand.
            EXPECT_EQ(s.fileText(), "[\"mage\"]\n");
            // The plain ".broken" name is used when it is free, otherwise a number is added,
            // giving ".broken1".
            const std::string copy = s.file.string() + (copyExists ? ".broken1" : ".broken");
            EXPECT_EQ(s.g.data.readText(copy).value_or("<none>"), text);
            if (copyExists) {
                EXPECT_EQ(s.g.data.readText(s.file.string() + ".broken").value_or(""), "older");
            }
        }
    }
}

// When the path cannot be read as a file the service works from memory. Purchases succeed for the
// current run, and what occupies the path is not replaced.
TEST(CharacterSelection, AFileThatCannotBeReadIsLeftAlone) {
    CharacterWorld s(100, std::nullopt, [](CharacterWorld& w) {
        std::filesystem::create_directories(w.file);  // a folder where the file should be
    });
    EXPECT_TRUE(std::filesystem::is_directory(s.file));
    EXPECT_EQ(s.owned(), Ids{"mage"});  // the run goes on in memory
    std::optional<bool> bought;
    CharacterSelection::BuyCharacter(s.world, "knight",
                                     [&](bool ok, const std::string&) { bought = ok; });
    // Comparing the optional with true fails for a refusal and also for a callback that did not
    // come.
    EXPECT_EQ(bought, true);
    EXPECT_TRUE(CharacterSelection::IsCharacterUnlocked(s.world, "knight"));
    // Checked again because the purchase changed the list, and saving it must not remove the
    // folder.
    EXPECT_TRUE(std::filesystem::is_directory(s.file));
}

TEST(CharacterSelection, ASwitchedOffServiceAnswersEveryCallWithItsError) {
    ServiceWorld s;
    // The roster is filled in but the switch for multiple characters is not set, so having
    // characters is not enough to start the service.
    s.buildHolder([](Retention& r) { r.characterSelection.characters = roster(); });
    // Pairs a name with a call, so that a failure in the shared loop below tells which function it
    // came from.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"GetAllCharacters",
         [&] { EXPECT_TRUE(CharacterSelection::GetAllCharacters(s.world).empty()); }},
        {"GetLockedCharacters",
         [&] { EXPECT_TRUE(CharacterSelection::GetLockedCharacters(s.world).empty()); }},
        {"GetUnlockedCharacters",
         [&] { EXPECT_TRUE(CharacterSelection::GetUnlockedCharacters(s.world).empty()); }},
        {"GetCharacter", [&] { EXPECT_FALSE(CharacterSelection::GetCharacter(s.world, "mage")); }},
        {"BuyCharacter",
         [&] {
             // The callback must stay silent here, so reaching its body marks the test as failed.
             CharacterSelection::BuyCharacter(s.world, "knight", [](bool, const std::string&) {
                 ADD_FAILURE() << "called back";
             });
         }},
        {"UnlockCharacter",
         [&] { EXPECT_FALSE(CharacterSelection::UnlockCharacter(s.world, "knight")); }},
        {"EquipCharacter", [&] { CharacterSelection::EquipCharacter(s.world, "mage"); }},
        {"GetEquippedCharacter",
         [&] { EXPECT_FALSE(CharacterSelection::GetEquippedCharacter(s.world)); }},
        {"GetCharacterIndex",
         [&] { EXPECT_EQ(CharacterSelection::GetCharacterIndex(s.world, "mage"), -1); }},
        {"IsCharacterUnlocked",
         [&] { EXPECT_FALSE(CharacterSelection::IsCharacterUnlocked(s.world, "mage")); }},
    };
    for (const auto& [name, run] : operations) {
        SCOPED_TRACE(name);
        // Without clearing, the error logged by the previous function would satisfy the check for
        // this one.
        s.log().clearCapture();
        run();
        EXPECT_TRUE(
            s.log().contains(LogLevel::Error, "CharacterSelection is not available in inspector!"));
    }
    // Even after the unlock and buy calls no list has been written, so a switched-off service
    // leaves the data folder without one.
    EXPECT_FALSE(
        s.g.data.exists(Constants::path(s.g.data.root(), Constants::PURCHASED_CHARACTERS)));
}

TEST(CharacterSelection, WithNoCharactersNothingIsEquipped) {
    ServiceWorld s;
    // Here the service is switched on with an empty roster, so the answer is empty with a warning,
    // unlike the error of a switched-off service.
    s.buildHolder([](Retention& r) { r.characterSelection.useMultipleCharacters = true; });
    EXPECT_FALSE(CharacterSelection::GetEquippedCharacter(s.world));
    EXPECT_TRUE(s.log().contains(LogLevel::Warning, "No characters entered!"));
}

}  // namespace
}  // namespace altar::testing
