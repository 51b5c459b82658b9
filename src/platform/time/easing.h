#pragma once

#include <optional>
#include <string_view>

namespace altar {

// The standard easing curves, named as designers write them in content ("OutBounce").
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Maps progress 0..1 to eased progress; 0 gives 0 and 1 gives 1 for every curve.
float ease(Ease curve, float t);

std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease curve);

}  // namespace altar
