/*
 * Turns challenge sets into JSON and back, and reads the pool that sets are drawn from. Both
 * readers pass each challenge through the same check, challengeFault, and reject the whole input
 * at the first fault, so no partly read set or pool gets out. They differ in reporting: the set
 * reader hands its message back through `error`, while the pool reader logs it with the name of
 * its source.
 */
#include "challenge_set.h"

#include <charconv>
#include <cmath>

namespace altar {
namespace {

// Checked in this order, so the first one absent is the one reported.
constexpr const char* kRequiredFields[] = {"challengeId", "name",     "actionId",
                                           "maxProgress", "rewardId", "rewardAmount"};

// The whole text must be one plain number: "2.5" and "-3" pass, while "10x", " 10" and "+10" fail.
// The fixed format leaves the exponent of "1e5" unread, so that fails too.
bool isDecimalNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // from_chars also accepts "inf" and "nan", which the finite check turns away.
    return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(value);
}

std::string withArticle(const Json& value) {
    const std::string_view name = jsonTypeName(value);
    return (value.is_array() || value.is_object() ? "an " : "a ") + std::string(name);
}

// Empty when the challenge is usable, else what is wrong with it.
std::string challengeFault(const Json& challenge) {
    // The checks build on each other: fields can be walked only on an object, and the values are
    // read as text only once they are known to be strings and present.
    if (!challenge.is_object()) {
        return "is " + withArticle(challenge) + ", not an object";
    }
    // Covers every field, including ones not required, so an extra numeric field rejects the
    // challenge as well.
    for (const auto& [key, value] : challenge.items()) {
        if (!value.is_string()) {
            return "field \"" + key + "\" is " + withArticle(value) + ", not a string";
        }
    }
    for (const char* field : kRequiredFields) {
        if (!challenge.contains(field)) {
            return "lacks the field \"" + std::string(field) + "\"";
        }
    }
    // Indexing a const Json with an absent key is undefined and get throws on a non-string; the
    // two loops above rule out both.
    const auto maxProgress = challenge["maxProgress"].get<std::string>();
    if (!isDecimalNumber(maxProgress)) {
        return "field \"maxProgress\" is \"" + maxProgress + "\", not a decimal number";
    }
    const auto rewardAmount = challenge["rewardAmount"].get<std::string>();
    if (!parseDecimalInt64(rewardAmount)) {
        return "field \"rewardAmount\" is \"" + rewardAmount + "\", not a decimal integer";
    }
    return {};
}

}  // namespace

Json challengeSetToJson(const ChallengeSet& set) {
    Json value = Json::object();
    // Written as text, because challengeSetFromJson reads this member as a string and parses it.
    value["startDate"] = std::to_string(set.startDate);
    value["challenges"] = Json::array();
    for (const auto& challenge : set.challenges) {
        value["challenges"].push_back(challenge);
    }
    return value;
}

// Checks form only: the range of the start is left to the caller, and an empty array gives a set
// without challenges. `error` names the first fault found.
std::optional<ChallengeSet> challengeSetFromJson(const Json& value, std::string& error) {
    const auto startText = stringMember(value, "startDate", &error);
    if (!startText) {
        return std::nullopt;
    }
    const auto start = parseDecimalInt64(*startText);
    if (!start) {
        error = "member \"startDate\" is \"" + *startText + "\", not a decimal integer";
        return std::nullopt;
    }
    const auto it = value.find("challenges");
    if (it == value.end() || !it->is_array()) {
        error = "member \"challenges\" is missing or not an array";
        return std::nullopt;
    }
    ChallengeSet set{*start, {}};
    for (std::size_t i = 0; i < it->size(); ++i) {
        // Positions in messages count from 0, so "challenge 1" is the second entry.
        const auto fault = challengeFault((*it)[i]);
        if (!fault.empty()) {
            error = "challenge " + std::to_string(i) + " " + fault;
            return std::nullopt;
        }
        set.challenges.push_back((*it)[i]);
    }
    return set;
}

std::optional<std::vector<Json>> parseChallengePool(std::string_view text, std::string_view source,
                                                    std::size_t minimum, Log& log) {
    const std::string where = "Pool '" + std::string(source) + "': ";
    std::string error;
    const auto pool = parseJson(text, &error);
    if (!pool) {
        log.error(where + error);
        return std::nullopt;
    }
    // find runs only on an object; for other values the iterator is a placeholder, and the next
    // condition rejects them before looking at it.
    const auto it = pool->is_object() ? pool->find("challenges") : pool->end();
    if (!pool->is_object() || it == pool->end() || !it->is_array()) {
        log.error(where + "needs an object whose member \"challenges\" is an array");
        return std::nullopt;
    }
    std::vector<Json> challenges;
    // One faulty challenge rejects the pool rather than being skipped, since dropping an entry
    // would shift the positions that draws are made from.
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto fault = challengeFault((*it)[i]);
        if (!fault.empty()) {
            log.error(where + "challenge " + std::to_string(i) + " " + fault);
            return std::nullopt;
        }
        challenges.push_back((*it)[i]);
    }
    // Entries are counted as listed, without looking for duplicates. With a minimum of 3, a pool
    // of 2 is refused and one of exactly 3 is accepted.
    if (challenges.size() < minimum) {
        log.error(where + "holds " + std::to_string(challenges.size()) + " challenges; at least " +
                  std::to_string(minimum) + " are needed");
        return std::nullopt;
    }
    return challenges;
}

}  // namespace altar
