#pragma once

namespace altar {

// The program's version, written into every recording: a replay made by another version may
// play differently and is refused unless forced.
inline constexpr const char* kProgramVersion = "0.1.0";

}  // namespace altar
