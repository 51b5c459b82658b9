/*
 * Loads content files whole, first as text and then through the JSON parser, handing back an empty
 * optional and a reason on failure.
 */
#include "platform/content/content_file.h"

#include <fstream>
#include <utility>

#include "platform/json/json.h"
#include "platform/text/relative_path.h"

namespace altar {

std::optional<std::string> readContentText(const std::filesystem::path& file, std::string* why) {
    // Opening at the end lets tellg give the size, and binary mode keeps that count equal to the
    // bytes read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        if (why != nullptr) {
            *why = "cannot be read";
        }
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    in.seekg(0);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    // An empty file skips the read and counts as a success with empty text.
    if (size > 0 && !in.read(text.data(), size)) {
        if (why != nullptr) {
            *why = "cannot be read";
        }
        return std::nullopt;
    }
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text.erase(0, 3);
    }
    return text;
}

std::optional<FieldJson> readContentJson(const std::filesystem::path& file, std::string* why) {
    std::optional<std::string> text = readContentText(file, why);
    // The reason, if wanted, was already filled in by readContentText.
    if (!text) {
        return std::nullopt;
    }
    std::string problem;
    std::optional<Json> parsed = parseJson(*text, &problem);
    if (!parsed) {
        if (why != nullptr) {
            *why = "not valid JSON: " + problem;
        }
        return std::nullopt;
    }
    return std::move(*parsed);
}

bool isResourcePath(std::string_view path) {
    return isPlainRelativePath(path);
}

}  // namespace altar
