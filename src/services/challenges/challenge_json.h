#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/json.h"
#include "services/challenges/daily_challenge.h"

namespace altar {

// Today's list as stored: {"challenges": [...]} with the ten fields of each challenge in
// declaration order.
Json challengesToJson(const DC& list);
// nullopt with `why` naming the field for anything but such an object.
std::optional<DC> challengesFromJson(const Json& value, std::string& why);

// Numbers that challenge sets carry inside strings: plain locale-free decimals ("5", "2.5",
// "-3"), nothing else ("nan", "inf", "0x10", " 5", "1e3", "+5"). Integers out of range are
// unparsable too.
std::optional<float> parseChallengeDecimal(std::string_view text);
std::optional<std::int32_t> parseChallengeInt32(std::string_view text);
std::optional<std::int64_t> parseChallengeInt64(std::string_view text);

}  // namespace altar
