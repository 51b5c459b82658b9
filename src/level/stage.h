#pragma once

#include <cstdint>
#include <string_view>

namespace altar {

// The stages of a staged level; None before the first has begun.
enum class Stage : std::int32_t { None = 0, Stage_1 = 1, Stage_2 = 2, Stage_3 = 3 };

inline constexpr std::int32_t kStageCount = 4;  // the number of values, None included

inline std::string_view stageName(Stage stage) {
    switch (stage) {
        case Stage::None:
            return "None";
        case Stage::Stage_1:
            return "Stage_1";
        case Stage::Stage_2:
            return "Stage_2";
        case Stage::Stage_3:
            return "Stage_3";
    }
    return "None";
}

}  // namespace altar
