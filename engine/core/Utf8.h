#pragma once
// Strict UTF-8: what the text widgets draw, the input field stores and the
// save writes. A byte that does not start a well-formed sequence (overlong
// forms, encoded surrogates, code points past U+10FFFF, cut-short or stray
// continuation bytes) decodes as one U+FFFD, so decoded text always encodes back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr uint32_t kReplacementCharacter = 0xFFFD;

std::vector<uint32_t> DecodeUtf8(std::string_view s);
void DecodeUtf8(std::string_view s, std::vector<uint32_t>& out);  // into out (cleared), keeping its capacity
// A surrogate or a value past U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, uint32_t codepoint);
// The text as well-formed UTF-8, cut after `maxCodePoints` code points.
std::string WellFormedUtf8(std::string_view s, size_t maxCodePoints = SIZE_MAX);

}  // namespace engine
