/*
 * Checks a slash-separated path one segment at a time, purely as text.
 */
#include "platform/text/relative_path.h"

namespace altar {

bool isPlainRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    while (true) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        // A trailing slash leaves an empty path here, so "shots/" fails on its empty last segment
        // in the next round.
        path.remove_prefix(slash + 1);
    }
}

}  // namespace altar
