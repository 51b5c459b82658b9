#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace altar {

// Free-form JSON values. Objects keep their keys in insertion order, so a record written field
// by field reads back, and dumps, in that same order.
using Json = nlohmann::ordered_json;

// Objects and arrays nested deeper than this are refused by parseJson: the writer recurses, so
// an absurdly deep document from a file or a server must not reach it.
inline constexpr int kMaxJsonDepth = 256;
// Documents longer than this are refused by parseJson before any parsing: no file or answer the
// program reads comes near it, and a runaway one must not take the memory of the device.
inline constexpr std::size_t kMaxJsonBytes = 64u * 1024u * 1024u;

// Parses one JSON document (surrounding white space allowed, nothing else after it). Never
// throws: on failure returns nullopt and, when `error` is given, a text such as
// "parse error at line 1, column 5: syntax error while parsing value - invalid literal; last
// read: 'tru x'". Numbers beyond the double range ("number overflow parsing '1e400'"), nesting
// deeper than kMaxJsonDepth and texts longer than kMaxJsonBytes are failures like any other.
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr);

// Writes `value` as text; indent < 0 gives the compact one-line form. Strings holding invalid
// UTF-8 get U+FFFD in place of the bad bytes instead of an exception.
std::string dumpJson(const Json& value, int indent = -1);

// Member readers: nullopt when `object` is not an object, lacks `key`, or the member has
// another JSON type. `error`, when given, then says which ("member \"startDate\" is missing",
// "member \"maxProgress\" is a number, not a string"). No conversions: the number 3 is not the
// string "3", and the integer reader refuses 3.5 and numbers beyond the 64-bit range.
std::optional<std::string> stringMember(const Json& object, std::string_view key,
                                        std::string* error = nullptr);
std::optional<std::int64_t> intMember(const Json& object, std::string_view key,
                                      std::string* error = nullptr);
std::optional<bool> boolMember(const Json& object, std::string_view key,
                               std::string* error = nullptr);

// Reads a whole text as a decimal 64-bit integer: an optional '-' and digits, nothing else (no
// spaces, no '+', no fraction). Records that carry numbers inside strings ("startDate":
// "63871234567") are read with this.
std::optional<std::int64_t> parseDecimalInt64(std::string_view text);

// The JSON type name used in the error texts above ("string", "number", "object", ...).
std::string_view jsonTypeName(const Json& value);

}  // namespace altar
