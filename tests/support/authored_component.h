#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/content/type_registry.h"
#include "platform/core/scene_object.h"
#include "platform/json/json.h"
#include "support/plain_field_context.h"
#include "support/require.h"

namespace altar::testing {

// Adds the component registered as `type` to `o` and reads its authored fields from `json`,
// the way the content loader builds (the creation steps come later, at the end of the
// build). Every field must exist and read without an error.
inline Component& authored(TypeRegistry& types, SceneObject& o, const char* type,
                           const char* json) {
    const auto& entry = require(types.component(type), std::string("component type ") + type);
    Component& c = entry.add(o);
    PlainFieldContext ctx;
    const FieldJson fields = FieldJson::parse(json);
    for (const auto& [key, value] : fields.items()) {
        const FieldInfo* field = entry.info->findField(key);
        if (field == nullptr) {
            ADD_FAILURE() << "no field " << type << "." << key;
            continue;
        }
        EXPECT_TRUE(field->read(&c, value, ctx)) << type << "." << key;
    }
    EXPECT_TRUE(ctx.errors.empty());
    return c;
}

}  // namespace altar::testing
