/*
 * Checks JSON parsing, dumping and typed member reading, mostly by going from literal text to a
 * value and comparing the exact result. Parsing and the readers signal failure with an empty
 * optional and, when the caller passes a string, put the reason in it. Many messages are compared
 * in full, so rewording one in the library breaks these tests.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <string>

namespace altar {
namespace {

TEST(Json, ParsesObjectsKeepingKeyOrder) {
    // The keys are deliberately out of alphabetical order at both levels; a sorted map would dump
    // alpha before zeta and a before b.
    const auto value =
        parseJson(R"( {"zeta": 1, "alpha": [true, null], "mid": {"b": 2, "a": 3}} )");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(dumpJson(*value), R"({"zeta":1,"alpha":[true,null],"mid":{"b":2,"a":3}})");
}

TEST(Json, RefusesBadTextWithAMessageAndNeverThrows) {
    struct Case {
        const char* text;
        const char* messagePart;
    };
    // Only a part of each message is matched here. The rows cover empty and blank text, an
    // unclosed object, text after a complete value, a trailing comma, single quotes, bytes that
    // are not UTF-8, and a number too large for a double.
    const Case cases[] = {
        {"", "syntax error"},
        {"   ", "syntax error"},
        {"{\"a\": 1", "syntax error"},
        {"{\"a\": 1} trailing", "syntax error"},
        {"[1, 2,]", "syntax error"},
        {"{'a': 1}", "syntax error"},
        {"\"\xff\xfe\"", "ill-formed UTF-8"},
        {"1e999999", "number overflow"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto value = parseJson(c.text, &error);
        EXPECT_FALSE(value.has_value()) << c.text;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.text << " gave: " << error;
    }
    EXPECT_FALSE(parseJson("{oops}").has_value());  // no error pointer: still no throw

    std::string error;
    parseJson("{\"a\": 1,\n \"b\": tru }", &error);
    EXPECT_EQ(error,
              "parse error at line 2, column 10: syntax error while parsing value - "
              "invalid literal; last read: '\"b\": tru '");
}

TEST(Json, BoundsNestingDepth) {
    // Exactly kMaxJsonDepth levels are still accepted; the limit is inclusive.
    const std::string fine(kMaxJsonDepth, '[');
    EXPECT_TRUE(parseJson(fine + std::string(kMaxJsonDepth, ']')).has_value());

    std::string error;
    // The brackets balance, so depth is the only reason to refuse this text. Without a bound,
    // input this deep could exhaust the stack in code that recurses once per level.
    const std::string deep(200000, '[');
    EXPECT_FALSE(parseJson(deep + std::string(200000, ']'), &error).has_value());
    EXPECT_EQ(error, "nesting deeper than 256 levels");
}

TEST(Json, ParsesScalarsAndUnicodeEscapes) {
    // The escape 00e9 becomes two UTF-8 bytes, while the surrogate pair d83d de00 must be joined
    // into one code point of four bytes, not encoded as two halves.
    const auto value = parseJson(R"({"s": "caf\u00e9 \ud83d\ude00", "n": -12, "f": 2.5})");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(stringMember(*value, "s"), "caf\xc3\xa9 \xf0\x9f\x98\x80");
    EXPECT_EQ(intMember(*value, "n"), -12);
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    Json value = Json::object();
    // The length 3 covers two letters and one byte that is invalid in UTF-8. The dump puts the
    // replacement character U+FFFD, bytes ef bf bd, in its place and keeps the rest.
    value["name"] = std::string("ok\xff", 3);
    EXPECT_EQ(dumpJson(value), "{\"name\":\"ok\xef\xbf\xbd\"}");
}

TEST(Json, DumpIndents) {
    Json value = Json::object();
    value["startDate"] = "5";
    value["challenges"] = Json::array({Json::object({{"id", "a"}})});
    EXPECT_EQ(dumpJson(value, 2),
              "{\n  \"startDate\": \"5\",\n  \"challenges\": [\n    {\n      \"id\": \"a\"\n    "
              "}\n  ]\n}");
}

TEST(Json, MemberReadersAcceptOnlyTheirOwnType) {
    // The value of big is the largest 64-bit signed integer and huge is one more. Both parse as
    // numbers, but only the first fits the integer reader, which must refuse the other and not
    // wrap it.
    const auto record = parseJson(R"({"text": "3", "int": 3, "float": 3.5, "yes": true,
        "big": 9223372036854775807, "huge": 9223372036854775808, "neg": -9223372036854775808,
        "list": [], "obj": {}, "none": null})");
    ASSERT_TRUE(record.has_value());

    EXPECT_EQ(stringMember(*record, "text"), "3");
    EXPECT_EQ(intMember(*record, "int"), 3);
    EXPECT_EQ(intMember(*record, "big"), INT64_MAX);
    EXPECT_EQ(intMember(*record, "neg"), INT64_MIN);
    EXPECT_EQ(boolMember(*record, "yes"), true);

    // A null message means that the reader accepts this member, so its check is skipped; the
    // successful reads are covered above.
    struct Case {
        const char* key;
        const char* stringError;
        const char* intError;
    };
    const Case cases[] = {
        {"int", "member \"int\" is a number, not a string", nullptr},
        {"text", nullptr, "member \"text\" is a string, not a 64-bit integer"},
        {"float", "member \"float\" is a number, not a string",
         "member \"float\" is a number, not a 64-bit integer"},
        {"huge", "member \"huge\" is a number, not a string",
         "member \"huge\" is a number, not a 64-bit integer"},
        {"list", "member \"list\" is an array, not a string",
         "member \"list\" is an array, not a 64-bit integer"},
        {"obj", "member \"obj\" is an object, not a string",
         "member \"obj\" is an object, not a 64-bit integer"},
        {"none", "member \"none\" is a null, not a string",
         "member \"none\" is a null, not a 64-bit integer"},
        {"absent", "member \"absent\" is missing", "member \"absent\" is missing"},
    };
    for (const auto& c : cases) {
        // A fresh string for each row keeps a message from an earlier row from satisfying this
        // one.
        std::string error;
        if (c.stringError != nullptr) {
            EXPECT_FALSE(stringMember(*record, c.key, &error).has_value()) << c.key;
            EXPECT_EQ(error, c.stringError);
        }
        if (c.intError != nullptr) {
            EXPECT_FALSE(intMember(*record, c.key, &error).has_value()) << c.key;
            EXPECT_EQ(error, c.intError);
        }
    }
    std::string error;
    EXPECT_FALSE(boolMember(*record, "int", &error).has_value());
    EXPECT_EQ(error, "member \"int\" is a number, not true or false");
}

TEST(Json, MemberReadersOnNonObjects) {
    // The array holds the text "a", which must not be mistaken for a member of that name. The
    // message gives the kind of value found.
    std::string error;
    EXPECT_FALSE(stringMember(Json::array({"a"}), "a", &error).has_value());
    EXPECT_EQ(error, "not an object (array)");
    EXPECT_FALSE(intMember(Json(), "a").has_value());
}

TEST(Json, DecimalTextReadsOnlyWholeIntegers) {
    EXPECT_EQ(parseDecimalInt64("0"), 0);
    EXPECT_EQ(parseDecimalInt64("63871234567"), 63871234567);
    EXPECT_EQ(parseDecimalInt64("-42"), -42);
    EXPECT_EQ(parseDecimalInt64("9223372036854775807"), INT64_MAX);
    // The whole text must be one integer: signs alone, a leading plus, spaces, fractions,
    // exponents, hex and trailing letters all fail, as does the last entry, one above INT64_MAX.
    for (const char* bad :
         {"", "-", "+5", " 5", "5 ", "5.0", "1e3", "0x10", "12a", "9223372036854775808"}) {
        EXPECT_FALSE(parseDecimalInt64(bad).has_value()) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace altar
