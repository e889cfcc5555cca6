#pragma once
// 128-bit identifiers, written as 32 lower-case hex digits in 8-4-4-4-12 groups.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct Guid {
    std::array<uint8_t, 16> bytes{};

    static Guid NewGuid();
    static std::optional<Guid> Parse(const std::string& text);
    std::string ToString() const;
    bool IsEmpty() const;
    auto operator<=>(const Guid&) const = default;
};

}  // namespace engine
