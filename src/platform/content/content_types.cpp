/*
 * Adds the two built-in asset types, looking each name up first so that a repeated call leaves the
 * existing entry alone.
 */
#include "platform/content/content_types.h"

#include "platform/content/sprite.h"
#include "platform/content/text_asset.h"
#include "platform/content/type_registry.h"

namespace altar {

void registerContentTypes(TypeRegistry& types) {
    if (types.asset("Sprite") == nullptr) {
        types.addAsset<Sprite>("Sprite");
    }
    if (types.asset("TextAsset") == nullptr) {
        types.addAsset<TextAsset>("TextAsset");
    }
}

}  // namespace altar
