#pragma once

namespace altar {

class TypeRegistry;

// The ad manager, the adapters and the main-thread executor.
void registerAdsTypes(TypeRegistry& types);

}  // namespace altar
