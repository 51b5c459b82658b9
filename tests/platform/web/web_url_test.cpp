/*
 * Pins down which strings isWebUrl accepts: http or https in either letter case, then two slashes
 * and a host, without spaces or line breaks.
 */
#include "platform/web/web_url.h"

#include <gtest/gtest.h>

namespace altar {
namespace {

TEST(WebUrl, AcceptsOnlyAbsoluteHttpAndHttpsAddresses) {
    for (const char* good :
         {"http://example.com", "https://example.com/a/b?c=d&e=f#g", "HTTPS://Example.com/",
          "http://127.0.0.1:8080/challenges", "https://[::1]:443/", "https://host/a;b$(c)'d'"}) {
        EXPECT_TRUE(isWebUrl(good)) << good;
    }
    // Near misses matter here: an empty host, a single missing "//", a trailing newline, a leading
    // dash.
    for (const char* bad :
         {"", "example.com", "//example.com/", "/etc/passwd", "file:///etc/passwd",
          "ftp://example.com/", "javascript:alert(1)", "data:text/html,hi", "mailto:a@b.c",
          "http://", "https:///path", "https://exa mple.com/", "https://example.com/\n",
          "-https://x", "--help", "http:example.com"}) {
        EXPECT_FALSE(isWebUrl(bad)) << bad;
    }
}

}  // namespace
}  // namespace altar
