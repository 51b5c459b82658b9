#pragma once

#include <nlohmann/json_fwd.hpp>

namespace altar {

// The names a type needs to declare how its authored fields are read and written, without the
// whole field machinery of fields.h (and the JSON library's definitions). A type's codec is
// a specialisation of FieldCodec; its members may be defined out of line where fields.h is
// included.
using FieldJson = nlohmann::ordered_json;

class FieldContext;

template <class T, class Enable = void>
struct FieldCodec;  // no codec: a field of this type cannot be declared

}  // namespace altar
