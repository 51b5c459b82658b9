/*
 * Loads and saves a list of ids as JSON while protecting content it could not use. The outcome of
 * load decides what save may do: an unreadable file blocks saves until another load, unparsable
 * text must first be copied aside, and otherwise the list is written directly. Call load before
 * save, since both marks are set only there.
 */
#include "services/id_list_file.h"

#include <algorithm>

#include "platform/json/json.h"
#include "platform/world/world.h"

namespace altar {

namespace {

bool blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// The ids of a JSON array of strings; nullopt with `why` set for anything else.
std::optional<std::vector<std::string>> parseIds(std::string_view text, std::string& why) {
    // One wrong element rejects the whole list: ["a", 3] fails with element 1 named. Keeping just
    // the good ids would let the next save drop the rest.
    auto json = parseJson(text, &why);
    if (!json) {
        return std::nullopt;
    }
    if (!json->is_array()) {
        why = std::string("expected an array, found ") + std::string(jsonTypeName(*json));
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < json->size(); ++i) {
        const Json& element = (*json)[i];
        if (!element.is_string()) {
            why = "element " + std::to_string(i) + " is a " + std::string(jsonTypeName(element)) +
                  ", not a string";
            return std::nullopt;
        }
        ids.push_back(element.get<std::string>());
    }
    return ids;
}

}  // namespace

IdListFile::IdListFile(World& world, std::string_view fileName)
    : file_(world, fileName), log_(world.log()) {}

std::vector<std::string> IdListFile::load() {
    // Each load judges the file afresh, so marks from an earlier one must go first.
    unparsable_.reset();
    unreadable_ = false;
    const std::optional<std::string> text = file_.read();
    if (!text) {
        unreadable_ = true;
        log_.warning(path().string() +
                     " cannot be read; it is taken as empty and left as it is for this run");
        return {};
    }
    // Blank text counts as an empty list rather than broken JSON: no warning and no copy.
    if (blank(*text)) {
        return {};
    }
    std::string why;
    if (auto ids = parseIds(*text, why)) {
        return *ids;
    }
    unparsable_ = *text;
    log_.warning(path().string() + " is not a list of ids (" + why +
                 "); it is taken as empty and its content is kept in a copy before it is "
                 "written again");
    return {};
}

bool IdListFile::save(const std::vector<std::string>& ids) {
    if (unreadable_) {
        log_.warning(path().string() +
                     " is not written: it could not be read at start, so it is left as it is");
        return false;
    }
    if (unparsable_) {
        const auto copy = file_.keepCopy(*unparsable_);
        if (!copy) {
            log_.error(path().string() +
                       " is not written: its earlier content could not be kept in a copy");
            return false;
        }
        log_.warning(path().string() + ": its earlier content is kept in " + copy->string());
        // Cleared only once the copy exists: a failed copy is tried again at the next save, and a
        // successful one is not repeated.
        unparsable_.reset();
    }
    Json array = Json::array();
    for (const auto& id : ids) {
        array.push_back(id);
    }
    return file_.write(dumpJson(array));
}

}  // namespace altar
