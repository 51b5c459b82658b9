#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/content/fields.h"

namespace altar::testing {

// A field context for reading and writing values without any references: it keeps the
// errors a codec reports, finds no assets and leaves references as they are.
class PlainFieldContext : public FieldContext {
  public:
    std::vector<std::string> errors;
    void error(std::string_view message) override { errors.emplace_back(message); }
    const Asset* findAsset(std::string_view, const std::type_info&) override { return nullptr; }
    void deferReference(std::string, std::function<bool(Object*)>) override {}
    Object* remap(Object* original) override { return original; }
    std::string referenceText(const Object*) override { return {}; }
};

}  // namespace altar::testing
