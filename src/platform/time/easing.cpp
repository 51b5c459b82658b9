/*
 * Maps progress from 0 to 1 through a chosen curve, and translates curves to and from their names.
 * The bounce and elastic families are each written once, in their Out form. Their In form is that
 * curve turned about its centre, and InOut joins a half-size In to a half-size Out.
 */
#include "platform/time/easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace altar {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// InOutBack halves its output, which would halve the overshoot too; the larger factor brings it
// back to about 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four arcs of the same parabola. Each later branch shifts t to the middle of its arc and lifts
// the low point, to 0.75, 0.9375 and 0.984375, so that neighbouring arcs meet at 1 and the last
// ends there.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float outElastic(float t) {
    // The formula gives about 1.0005 at t = 1, so the ends are returned exactly.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    // A sine wave with a period of 0.3 that fades as t grows. The 0.75 shift starts it at -1, so
    // the sum begins at 0.
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

// Both name look-ups scan this table. A new curve needs a row and a larger count here, besides its
// case in ease.
constexpr std::array<std::pair<Ease, std::string_view>, 19> kNames{{
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float ease(Ease curve, float t) {
    // Only the input is limited: Back and Elastic results may fall below 0 or rise above 1.
    t = std::clamp(t, 0.0f, 1.0f);
    if (t == 0.0f || t == 1.0f) {
        return t;  // every curve starts and lands exactly
    }
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // Both halves give 0.5 in the middle; at t = 0.75 the second gives 1 - 0.25 / 2 =
            // 0.875.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : (std::pow(2 * t - 2, 2.0f) *
                                   ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) +
                               2) /
                                  2;
        case Ease::InElastic:
            return 1 - outElastic(1 - t);
        case Ease::OutElastic:
            return outElastic(t);
        case Ease::InOutElastic:
            return t < 0.5f ? (1 - outElastic(1 - 2 * t)) / 2 : (1 + outElastic(2 * t - 1)) / 2;
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            // At t = 0.25 this takes outBounce(0.5) = 0.765625 and gives (1 - 0.765625) / 2, about
            // 0.117.
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

// The match is exact, including case; an unknown name gives nullopt.
std::optional<Ease> easeFromName(std::string_view name) {
    for (const auto& [curve, n] : kNames) {
        if (n == name) {
            return curve;
        }
    }
    return std::nullopt;
}

std::string_view easeName(Ease curve) {
    for (const auto& [c, n] : kNames) {
        if (c == curve) {
            return n;
        }
    }
    return "Linear";
}

}  // namespace altar
