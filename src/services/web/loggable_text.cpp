#include "services/web/loggable_text.h"

#include <cstdio>

namespace altar {

std::string loggableText(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        std::string piece;
        if (c == '\n') {
            piece = "\\n";
        } else if (c == '\r') {
            piece = "\\r";
        } else if (c == '\t') {
            piece = "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            piece = buf;
        } else {
            piece.assign(1, ch);
        }
        if (out.size() + piece.size() > kLoggedBytes) {
            return out + "... (" + std::to_string(text.size()) + " bytes)";
        }
        out += piece;
    }
    return out;
}

std::string loggableUrl(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme != std::string_view::npos) {
        const std::size_t hostStart = scheme + 3;
        const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
        const std::string_view authority = url.substr(
            hostStart, hostEnd == std::string_view::npos ? url.npos : hostEnd - hostStart);
        const std::size_t at = authority.rfind('@');
        if (at != std::string_view::npos) {
            std::string cleaned(url.substr(0, hostStart));
            cleaned += authority.substr(at + 1);
            if (hostEnd != std::string_view::npos) {
                cleaned += url.substr(hostEnd);
            }
            return loggableText(cleaned);
        }
    }
    return loggableText(url);
}

}  // namespace altar
