#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/content/fields.h"
#include "platform/json/json.h"

namespace altar {

// Reading and writing the game's saved records (save files, the level point record) through
// their declared fields.
//
// Asset references are written as the asset's resource path, but never read back: what a
// saved record needs again it finds by name, so a reference reads as empty. Keys missing
// from the text keep the record's defaults; a value of the wrong kind makes the whole text
// unreadable, with the first problem named by its field ("savedNodePoints: expected a whole
// number").
class RecordReader final : public FieldContext {
  public:
    void at(std::string_view field) { field_ = field; }
    bool failed() const { return !problem_.empty(); }
    const std::string& problem() const { return problem_; }

    void error(std::string_view message) override {
        if (problem_.empty()) {
            problem_ = std::string(field_) + ": " + std::string(message);
        }
    }
    const Asset* findAsset(std::string_view, const std::type_info&) override { return nullptr; }
    void deferReference(std::string, std::function<bool(Object*)>) override {
        error("refers to a scene object, which a saved record cannot");
    }
    Object* remap(Object* original) override { return original; }
    std::string referenceText(const Object*) override { return {}; }

  private:
    std::string_view field_;
    std::string problem_;
};

template <class R>
Json writeRecord(const R& record) {
    RecordReader context;
    return FieldCodec<R>::write(record, context);
}

template <class R>
std::string writeRecordText(const R& record) {
    return dumpJson(writeRecord(record));
}

// The record in `value`; nullopt with `problem` set when it is not an object or a field has
// a value of the wrong kind.
template <class R>
std::optional<R> readRecord(const Json& value, std::string* problem = nullptr) {
    if (!value.is_object()) {
        if (problem != nullptr) {
            *problem = "expected an object, found " + std::string(jsonTypeName(value));
        }
        return std::nullopt;
    }
    R record{};
    RecordReader context;
    for (const auto& field : typeInfoOf<R>().fields) {
        auto it = value.find(field.name);
        if (it != value.end()) {
            context.at(field.name);
            field.read(&record, *it, context);  // the context keeps the first problem
        }
    }
    if (context.failed()) {
        if (problem != nullptr) {
            *problem = context.problem();
        }
        return std::nullopt;
    }
    return record;
}

template <class R>
std::optional<R> readRecordText(std::string_view text, std::string* problem = nullptr) {
    std::string parseError;
    std::optional<Json> value = parseJson(text, &parseError);
    if (!value) {
        if (problem != nullptr) {
            *problem = parseError;
        }
        return std::nullopt;
    }
    return readRecord<R>(*value, problem);
}

}  // namespace altar
