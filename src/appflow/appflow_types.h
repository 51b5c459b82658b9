#pragma once

namespace altar {

class TypeRegistry;

// The main screen's manager and the loading scene's components.
void registerAppflowTypes(TypeRegistry& types);

}  // namespace altar
