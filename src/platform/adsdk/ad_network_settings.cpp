/*
 * Turns textual key and value pairs into typed fields of the simulated ad network's settings. The
 * single-setting path parses and range-checks a value before it assigns anything, so a refused
 * value leaves the old one in place. The JSON path first renders each member as text and then goes
 * through that same path, which keeps one set of rules for both inputs. Reasons for a refusal
 * travel back through an optional string.
 */
#include "platform/adsdk/ad_network_settings.h"

#include "platform/json/json.h"
#include "platform/text/number_format.h"

namespace altar {

namespace {

// Upper bounds are inclusive: 600 is accepted, 601 is refused.
constexpr std::int32_t kMaxLatencyFrames = 600;
constexpr double kMaxSeconds = 600;
constexpr double kMaxRewardAmount = 1.0e9;

// Callers that don't want a reason pass null, so every message goes through this check.
void say(std::string* why, std::string text) {
    if (why != nullptr) {
        *why = std::move(text);
    }
}

// An empty string is how the settings record "no error", so an empty value clears an error just as
// "none" does.
std::string errorText(std::string_view value) {
    return value == "none" ? std::string() : std::string(value);
}

// Empty input gives an empty map. One trailing comma is accepted, because nothing is left to read
// after it, but an empty entry before another comma fails for lack of a colon. When a name is
// repeated, its last state wins.
std::optional<AdapterStatusMap> parseMediation(std::string_view value) {
    AdapterStatusMap out;
    while (!value.empty()) {
        const auto comma = value.find(',');
        const std::string_view entry = value.substr(0, comma);
        value = comma == std::string_view::npos ? std::string_view{} : value.substr(comma + 1);
        // Splitting at the last colon lets a name hold colons itself: "a:b:ready" gives the name
        // "a:b" and the state "ready".
        const auto colon = entry.rfind(':');
        if (colon == std::string_view::npos || colon == 0) {
            return std::nullopt;
        }
        const std::string_view state = entry.substr(colon + 1);
        if (state != "ready" && state != "not-ready") {
            return std::nullopt;
        }
        out[std::string(entry.substr(0, colon))] =
            state == "ready" ? AdapterState::Ready : AdapterState::NotReady;
    }
    return out;
}

std::optional<float> seconds(std::string_view value) {
    const auto v = parseDouble(value);
    if (!v || *v < 0 || *v > kMaxSeconds) {
        return std::nullopt;
    }
    return static_cast<float>(*v);
}

}  // namespace

bool AdNetworkSettings::set(std::string_view key, std::string_view value, std::string* why) {
    auto bad = [&] {
        say(why, "bad value '" + std::string(value) + "' for '" + std::string(key) + "'");
        return false;
    };
    if (key == "latency") {
        const auto v = parseInt32(value);
        if (!v || *v < 1 || *v > kMaxLatencyFrames) {
            return bad();
        }
        latencyFrames = *v;
    } else if (key == "consent-error") {
        consentError = errorText(value);
    } else if (key == "form-error") {
        formError = errorText(value);
    } else if (key == "ads-allowed") {
        if (value != "true" && value != "false") {
            return bad();
        }
        adsAllowed = value == "true";
    } else if (key == "interstitial-load-error") {
        interstitialLoadError = errorText(value);
    } else if (key == "rewarded-load-error") {
        rewardedLoadError = errorText(value);
    } else if (key == "banner-load-error") {
        bannerLoadError = errorText(value);
    } else if (key == "app-open-load-error") {
        appOpenLoadError = errorText(value);
    } else if (key == "watch-seconds" || key == "auto-close") {
        const auto v = seconds(value);
        if (!v) {
            return bad();
        }
        (key == "watch-seconds" ? watchSeconds : autoCloseSeconds) = *v;
    } else if (key == "app-open-show-error") {
        appOpenShowError = errorText(value);
    } else if (key == "mediation") {
        // The parsed map replaces the whole previous one, so adapters left out of the value are
        // gone afterwards.
        auto v = parseMediation(value);
        if (!v) {
            return bad();
        }
        mediation = std::move(*v);
    } else if (key == "serving-adapter") {
        if (value.empty()) {
            return bad();
        }
        // The name is not compared with the mediation map, so the two keys can be set in either
        // order.
        servingAdapter = std::string(value);
    } else if (key == "reward-type") {
        // Stored as it is: "none" has no special meaning here, unlike for the error texts.
        rewardType = std::string(value);
    } else if (key == "reward-amount") {
        const auto v = parseDouble(value);
        if (!v || *v < 0 || *v > kMaxRewardAmount) {
            return bad();
        }
        rewardAmount = *v;
    } else {
        say(why, "unknown key '" + std::string(key) + "'");
        return false;
    }
    return true;
}

bool AdNetworkSettings::apply(std::string_view jsonText, std::string* why) {
    std::string parseWhy;
    const auto json = parseJson(jsonText, &parseWhy);
    if (!json) {
        say(why, parseWhy);
        return false;
    }
    if (!json->is_object()) {
        say(why, "expected an object of settings");
        return false;
    }
    // Text and native JSON forms are equivalent: 5 and "5" both reach the setter as "5". Null,
    // arrays and nested objects are refused.
    for (const auto& [key, member] : json->items()) {
        std::string text;
        if (member.is_string()) {
            text = member.get<std::string>();
        } else if (member.is_boolean()) {
            // Spelled exactly as the setter compares them for "ads-allowed".
            text = member.get<bool>() ? "true" : "false";
        } else if (member.is_number_integer()) {
            // Tested before the general number case, which is true for integers too.
            text = std::to_string(member.get<std::int64_t>());
        } else if (member.is_number()) {
            text = formatShortest(member.get<double>());
        } else {
            say(why, "'" + key + "': expected a text, a number or true or false");
            return false;
        }
        std::string setWhy;
        if (!set(key, text, &setWhy)) {
            // The member's name goes in front of the setter's reason: a latency of 0 gives
            // "'latency': bad value '0' for 'latency'".
            say(why, "'" + key + "': " + setWhy);
            return false;
        }
    }
    return true;
}

// Returns a reference into these settings, so the text changes with a later set and must not
// outlive them.
const std::string& AdNetworkSettings::loadError(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return interstitialLoadError;
        case AdFormat::Rewarded:
            return rewardedLoadError;
        case AdFormat::AppOpen:
            break;
    }
    return appOpenLoadError;
}

}  // namespace altar
