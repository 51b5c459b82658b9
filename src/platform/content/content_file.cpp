#include "platform/content/content_file.h"

#include <fstream>

namespace altar {

bool readContentText(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    const std::streamoff size = in.tellg();
    in.seekg(0);
    text.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    if (size > 0 && !in.read(text.data(), size)) {
        error = "cannot be read";
        return false;
    }
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text.erase(0, 3);
    }
    return true;
}

bool readContentJson(const std::filesystem::path& file, FieldJson& value, std::string& error) {
    std::string text;
    if (!readContentText(file, text, error)) {
        return false;
    }
    try {
        value = FieldJson::parse(text);
    } catch (const FieldJson::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 2, column 3: ..." without
        // the library's bracketed prefix.
        std::string what = e.what();
        const auto close = what.find("] ");
        error = "not valid JSON: " + (close == std::string::npos ? what : what.substr(close + 2));
        return false;
    }
    return true;
}

bool isResourcePath(std::string_view path) {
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
        path.remove_prefix(slash + 1);
    }
}

}  // namespace altar
