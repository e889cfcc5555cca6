#pragma once
// Kinds of hideable panels (reported by each kind; nothing branches on it).
#include <cstdint>

namespace gumbrawl {

enum class UIHideType : int32_t { Unknown = -1, Container = 0, Transparency = 1, FlyOutScreen = 2 };

}  // namespace gumbrawl
