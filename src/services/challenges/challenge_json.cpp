/*
 * Turns today's list of challenges into JSON and back, and parses the numbers that challenge sets
 * carry as text. Reading is all or nothing: the first field of a wrong type or range ends it, and
 * each level puts its own position in front of the reason it passes up. A missing key is no error
 * and leaves the default of the struct. Writer and reader spell out the same ten keys separately,
 * so a new field must be added to both. No function keeps state between calls.
 */
#include "services/challenges/challenge_json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "services/json_number.h"

namespace altar {

namespace {

// "key: what", built by appending (GCC 12 warns falsely about the operator+ form here).
std::string problem(const char* key, const char* what) {
    // Nothing is put between the parts, so `what` brings its own colon: "progress" and ": out of
    // range" give "progress: out of range".
    std::string out;
    out.append(key);
    out.append(what);
    return out;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// `out` is written only after every check has passed, so a failed read leaves it as it was. The
// float form also takes whole numbers; the integer form refuses 5.0, because its stored type is
// what counts, not its value.
template <class T>
bool readNumber(const Json& object, const char* key, T& out, std::string& why) {
    auto it = object.find(key);
    if (it == object.end()) {
        return true;  // a missing key keeps the default
    }
    if constexpr (std::is_same_v<T, float>) {
        if (!it->is_number()) {
            why = problem(key, ": expected a number");
            return false;
        }
        // The range is tested as a double, before narrowing: 1e39 fits a double but not a float,
        // and converting it would be undefined.
        const double v = it->template get<double>();
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
            why = problem(key, ": out of range");
            return false;
        }
        out = static_cast<float>(v);
    } else {
        if (!it->is_number_integer()) {
            why = problem(key, ": expected a whole number");
            return false;
        }
        // Unsigned values need their own path: 18446744073709551615 read as a signed 64-bit number
        // would come out as -1 and pass the range test below.
        if (it->is_number_unsigned()) {
            const auto u = it->template get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                why = problem(key, ": out of range");
                return false;
            }
            out = static_cast<T>(u);
            return true;
        }
        const auto v = it->template get<std::int64_t>();
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
            why = problem(key, ": out of range");
            return false;
        }
        out = static_cast<T>(v);
    }
    return true;
}

bool readText(const Json& object, const char* key, std::string& out, std::string& why) {
    auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    if (!it->is_string()) {
        why = problem(key, ": expected a string");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool readFlag(const Json& object, const char* key, bool& out, std::string& why) {
    auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    if (!it->is_boolean()) {
        why = problem(key, ": expected true or false");
        return false;
    }
    out = it->get<bool>();
    return true;
}

}  // namespace

// An empty list still gives {"challenges": []}, which reads back as an empty list and not as a
// failure.
Json challengesToJson(const DC& list) {
    Json array = Json::array();
    for (const DailyChallenge& c : list.challenges) {
        Json o = Json::object();
        o["name"] = c.name;
        o["challengeId"] = c.challengeId;
        o["actionId"] = c.actionId;
        o["progress"] = jsonNumber(c.progress);
        o["maxProgress"] = jsonNumber(c.maxProgress);
        o["completed"] = c.completed;
        o["skipped"] = c.skipped;
        o["startDate"] = c.startDate;
        o["rewardId"] = c.rewardId;
        o["rewardAmount"] = c.rewardAmount;
        array.push_back(std::move(o));
    }
    Json root = Json::object();
    root["challenges"] = std::move(array);
    return root;
}

// An object without "challenges" gives an empty list, which callers must tell apart from nullopt.
// One bad challenge discards the whole list.
std::optional<DC> challengesFromJson(const Json& value, std::string& why) {
    if (!value.is_object()) {
        why = "expected an object, found " + std::string(jsonTypeName(value));
        return std::nullopt;
    }
    DC list;
    auto it = value.find("challenges");
    if (it == value.end()) {
        return list;
    }
    if (!it->is_array()) {
        why = "challenges: expected an array";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& o = (*it)[i];
        if (!o.is_object()) {
            why = "challenges[" + std::to_string(i) + "]: expected an object";
            return std::nullopt;
        }
        DailyChallenge c;
        std::string field;
        // The chain stops at the first failure, so `field` describes that one and later keys are
        // not read.
        const bool ok = readText(o, "name", c.name, field) &&
                        readText(o, "challengeId", c.challengeId, field) &&
                        readText(o, "actionId", c.actionId, field) &&
                        readNumber(o, "progress", c.progress, field) &&
                        readNumber(o, "maxProgress", c.maxProgress, field) &&
                        readFlag(o, "completed", c.completed, field) &&
                        readFlag(o, "skipped", c.skipped, field) &&
                        readNumber(o, "startDate", c.startDate, field) &&
                        readText(o, "rewardId", c.rewardId, field) &&
                        readNumber(o, "rewardAmount", c.rewardAmount, field);
        if (!ok) {
            // For the third element this builds, for example, "challenges[2].progress: out of
            // range".
            why = "challenges[" + std::to_string(i) + "].";
            why.append(field);
            return std::nullopt;
        }
        list.challenges.push_back(std::move(c));
    }
    return list;
}

std::optional<float> parseChallengeDecimal(std::string_view text) {
    // -?digits[.digits] or -?.digits: the shape is checked first, so from_chars never sees
    // the words and forms it would also take ("inf", "nan", exponents).
    std::size_t i = 0;
    // For "-2.5" the sign moves `i` to 1, the 2 and the point move it to 3, and the 5 moves it to
    // 4, the text's length, with two digits counted.
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        std::size_t fraction = 0;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++fraction;
        }
        digits += fraction;
    }
    // The digit count refuses "", "-" and "."; the position refuses leftovers, as in "1e3", where
    // `i` stops at 1. "5." passes, since one digit on either side of the point is enough.
    if (digits == 0 || i != text.size()) {
        return std::nullopt;
    }
    float value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A well-shaped text can still fail here: forty nines in a row are too large for a float.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> parseChallengeInt64(std::string_view text) {
    return parseDecimalInt64(text);
}

std::optional<std::int32_t> parseChallengeInt32(std::string_view text) {
    // Parsed wide first, so "3000000000" is read correctly and then refused, not wrapped to a
    // negative number.
    const auto wide = parseDecimalInt64(text);
    if (!wide || *wide < std::numeric_limits<std::int32_t>::min() ||
        *wide > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*wide);
}

}  // namespace altar
