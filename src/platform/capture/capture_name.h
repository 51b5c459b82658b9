#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace altar {

// Screenshot names come from outside the code (automation scripts, authored controls), so
// only a plain file name is taken: not empty, no folder separators, no "..", no control
// characters. Returns why a name is refused, or nothing when it is fine.
std::optional<std::string> captureNameProblem(std::string_view name);

}  // namespace altar
