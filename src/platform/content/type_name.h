#pragma once

#include <string>
#include <typeinfo>

namespace altar {

// "altar::Image" for a type the type registry has no name for, in messages and dumps.
std::string readableTypeName(const std::type_info& type);

}  // namespace altar
