#include <gtest/gtest.h>

#include <string>

#include "services/web/loggable_text.h"

namespace altar {
namespace {

TEST(LoggableText, OutsideTextsCannotForgeLinesLeakPasswordsOrFloodTheLog) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"http://example.org/day?x=1", "http://example.org/day?x=1"},
        {"https://user:secret@example.org/a@b", "https://example.org/a@b"},
        {"http://me@example.org", "http://example.org"},
        {"line\nforged: Error\r\t\x1b[31m", "line\\nforged: Error\\r\\t\\x1b[31m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loggableUrl(c.in), c.out);
    }
    const std::string big(5000, 'a');
    const std::string cut = loggableText(big);
    std::string expected(kLoggedBytes, 'a');
    expected.append("... (5000 bytes)");
    EXPECT_EQ(cut, expected);
    const std::string controls(3000, '\n');  // escapes count towards the cap
    EXPECT_LE(loggableText(controls).size(), kLoggedBytes + 20);
}

}  // namespace
}  // namespace altar
