/*
 * Wraps the nlohmann JSON library so that failures come back as empty optionals with a readable
 * text instead of exceptions. Parsing streams the document through a builder that counts nesting
 * and remembers the first error. The member readers share one lookup and one message helper, then
 * check the exact type before they extract a value. Error strings are written only on failure, so
 * a caller's string keeps its old content after a success.
 */
#include "platform/json/json.h"

#include <charconv>
#include <exception>
#include <utility>

namespace altar {
namespace {

// Builds the document through nlohmann's own DOM builder while keeping the parser's error
// message (the non-throwing parse only says "discarded") and bounding the nesting depth.
class DomBuilder {
  public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // `dom_` writes straight into `root`, which must therefore outlive the builder. The false
    // turns off the library's own throwing on parse errors.
    explicit DomBuilder(Json& root) : dom_(root, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return dom_.number_float(v, s); }
    bool string(string_t& v) { return dom_.string(v); }
    bool binary(binary_t& v) { return dom_.binary(v); }
    // enter() comes first so that a container over the limit is never added to the document;
    // returning false makes the parser stop at once.
    bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
    bool key(string_t& k) { return dom_.key(k); }
    bool end_object() { return leave() && dom_.end_object(); }
    bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
    bool end_array() { return leave() && dom_.end_array(); }

    // The parser calls this for syntax errors and for numbers too large for a double. The returned
    // false ends the parse, and the text stays in `error_` for parseJson to pick up.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        if (error_.empty()) {
            // Drops the library's "[json.exception.parse_error.101] " tag; the rest reads well.
            const std::string_view text = ex.what();
            const auto tagEnd = text.find("] ");
            error_ = std::string(tagEnd != std::string_view::npos && text.front() == '['
                                     ? text.substr(tagEnd + 2)
                                     : text);
        }
        return false;
    }

    const std::string& error() const { return error_; }

  private:
    // `depth_` counts the containers open right now, not those seen so far: "[[],[]]" peaks at 2.
    // Level 256 is accepted and level 257 refused.
    bool enter() {
        if (++depth_ > kMaxJsonDepth) {
            error_ = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        return true;
    }
    bool leave() {
        --depth_;
        return true;
    }

    Base dom_;
    int depth_ = 0;
    std::string error_;
};

// The result points into `object`, so it is good only while that object lives and is not changed.
// A member whose value is null counts as present and is left for the caller's type check.
const Json* findMember(const Json& object, std::string_view key, std::string* error) {
    if (!object.is_object()) {
        if (error != nullptr) {
            *error = "not an object (" + std::string(jsonTypeName(object)) + ")";
        }
        return nullptr;
    }
    const auto it = object.find(std::string(key));
    if (it == object.end()) {
        if (error != nullptr) {
            *error = "member \"" + std::string(key) + "\" is missing";
        }
        return nullptr;
    }
    return &*it;
}

// `wanted` brings its own article, while the one for the actual type is chosen here: "an" for
// array and object, "a" for the rest.
void wrongType(std::string_view key, const Json& value, std::string_view wanted,
               std::string* error) {
    if (error != nullptr) {
        *error = "member \"" + std::string(key) + "\" is " +
                 (value.is_array() || value.is_object() ? "an " : "a ") +
                 std::string(jsonTypeName(value)) + ", not " + std::string(wanted);
    }
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, std::string* error) {
    if (text.size() > kMaxJsonBytes) {
        if (error != nullptr) {
            *error = "longer than " + std::to_string(kMaxJsonBytes) + " bytes";
        }
        return std::nullopt;
    }
    // Errors in the text arrive through the builder, but running out of memory or a library limit
    // can still throw; catching it here keeps the promise that callers see only nullopt.
    try {
        Json root;
        DomBuilder builder(root);
        const bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
        if (ok && !root.is_discarded()) {
            return root;
        }
        if (error != nullptr) {
            *error = builder.error().empty() ? "invalid JSON" : builder.error();
        }
    } catch (const std::exception& ex) {
        if (error != nullptr) {
            *error = ex.what();
        }
    }
    return std::nullopt;
}

std::string dumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> stringMember(const Json& object, std::string_view key,
                                        std::string* error) {
    const Json* member = findMember(object, key, error);
    if (member == nullptr) {
        return std::nullopt;
    }
    if (!member->is_string()) {
        wrongType(key, *member, "a string", error);
        return std::nullopt;
    }
    return member->get<std::string>();
}

std::optional<std::int64_t> intMember(const Json& object, std::string_view key,
                                      std::string* error) {
    const Json* member = findMember(object, key, error);
    if (member == nullptr) {
        return std::nullopt;
    }
    // The library's parser stores integers without a minus sign as unsigned and negative ones as
    // signed, so -5 is taken here and 5 by the next branch. That one needs the range test:
    // 9223372036854775807 passes, while one more would turn negative in the cast and is refused.
    if (member->is_number_integer() && !member->is_number_unsigned()) {
        return member->get<std::int64_t>();
    }
    if (member->is_number_unsigned()) {
        const auto value = member->get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(INT64_MAX)) {
            return static_cast<std::int64_t>(value);
        }
    }
    wrongType(key, *member, "a 64-bit integer", error);
    return std::nullopt;
}

std::optional<bool> boolMember(const Json& object, std::string_view key, std::string* error) {
    const Json* member = findMember(object, key, error);
    if (member == nullptr) {
        return std::nullopt;
    }
    if (!member->is_boolean()) {
        wrongType(key, *member, "true or false", error);
        return std::nullopt;
    }
    return member->get<bool>();
}

// from_chars stops at the first character it can't use, so "12x" would read as 12 without the
// check that it reached the end. Empty text and values outside the 64-bit range come back as error
// codes.
std::optional<std::int64_t> parseDecimalInt64(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::string_view jsonTypeName(const Json& value) {
    if (value.is_number()) {
        return "number";
    }
    return value.type_name();
}

}  // namespace altar
