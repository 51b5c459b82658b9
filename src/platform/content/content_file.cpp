#include "platform/content/content_file.h"

#include <fstream>
#include <utility>

#include "platform/json/json.h"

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
    std::string why;
    std::optional<Json> parsed = parseJson(text, &why);
    if (!parsed) {
        error = "not valid JSON: " + why;
        return false;
    }
    value = std::move(*parsed);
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
