/*
 * Makes, prints and parses 16-byte identifiers; Parse reads back what ToString writes.
 */
#include "engine/core/Guid.h"

#include <random>

namespace engine {

Guid Guid::NewGuid() {
    // Identifiers must differ between runs, so they do not use the seeded game generator.
    static std::mt19937_64 source{std::random_device{}()};
    Guid g;
    for (size_t i = 0; i < 16; i += 8) {
        const uint64_t v = source();
        // Each 64-bit draw fills eight bytes, lowest first.
        for (size_t b = 0; b < 8; ++b) g.bytes[i + b] = static_cast<uint8_t>(v >> (8 * b));
    }
    // Only the high half is replaced: 0xab becomes 0x4b.
    g.bytes[6] = static_cast<uint8_t>((g.bytes[6] & 0x0f) | 0x40);  // version 4
    g.bytes[8] = static_cast<uint8_t>((g.bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    return g;
}

std::string Guid::ToString() const {
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s.push_back('-');
        s.push_back(hex[bytes[i] >> 4]);
        s.push_back(hex[bytes[i] & 15]);
    }
    return s;
}

std::optional<Guid> Guid::Parse(const std::string& text) {
    Guid g;
    size_t nibble = 0;
    for (char c : text) {
        // Dashes are skipped wherever they stand, so 32 bare digits parse too.
        if (c == '-') continue;
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else return std::nullopt;
        if (nibble >= 32) return std::nullopt;
        // The first digit of a pair is the high half: '4' then 'b' gives 0x40, then 0x4b.
        g.bytes[nibble / 2] = static_cast<uint8_t>(g.bytes[nibble / 2] | (nibble % 2 ? v : v << 4));
        ++nibble;
    }
    // Too few digits, empty text included, give no value; a 33rd digit was refused above.
    if (nibble != 32) return std::nullopt;
    return g;
}

bool Guid::IsEmpty() const {
    for (auto b : bytes)
        if (b) return false;
    return true;
}

}  // namespace engine
