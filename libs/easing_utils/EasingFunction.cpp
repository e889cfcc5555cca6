/*
 * Turns an easing kind into a plain function pointer by indexing a compile-time table with one
 * Forward instantiation per engine kind. Kinds are matched by number, so both Ease enums must keep
 * the same order.
 */
#include "libs/easing_utils/EasingFunction.h"

#include <array>
#include <cstddef>
#include <utility>

namespace Tovik::EasingUtils {
namespace {

template <int K> float Forward(float start, float end, float value) {
    return engine::EaseBetween(static_cast<engine::Ease>(K), start, end, value);
}

template <int... K>
constexpr std::array<EasingFunction::Function, sizeof...(K)> MakeTable(std::integer_sequence<int, K...>) {
    return {&Forward<K>...};
}

constexpr auto kTable = MakeTable(std::make_integer_sequence<int, engine::kEaseCount>{});

}  // namespace

EasingFunction::Function EasingFunction::GetEasingFunction(Ease ease) {
    const int i = static_cast<int>(ease);
    // Checked before indexing; EasingCurve evaluates a null function to 0.
    if (!engine::IsValidEase(i)) return nullptr;
    return kTable[static_cast<size_t>(i)];
}

}  // namespace Tovik::EasingUtils
