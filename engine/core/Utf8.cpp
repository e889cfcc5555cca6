/*
 * Converts between UTF-8 bytes and code points, replacing whatever is malformed. Both DecodeUtf8
 * and WellFormedUtf8 step through the text with SequenceLength, and AppendUtf8 does the encoding.
 */
#include "engine/core/Utf8.h"

namespace engine {

namespace {

// The length of the well-formed sequence at s[i], or 0 when there is none
// (the Unicode table of well-formed byte sequences).
size_t SequenceLength(std::string_view s, size_t i, uint32_t& cp) {
    // Unsigned, since a plain char may be negative and would fail the range tests.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = byte(0);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;       // no overlong forms
        else if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        else if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Checked before any later byte is read, so a sequence cut off by the end of the text reads
    // nothing past it.
    if (i + n > s.size()) return 0;
    if (byte(1) < lo || byte(1) > hi) return 0;
    // Keeps the payload bits of the lead byte; the loop adds six per continuation byte. E2 82 AC
    // gives 0x2, 0x82, then 0x20AC.
    cp = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    return n;
}

}  // namespace

void DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
    out.clear();
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = 0;
        const size_t n = SequenceLength(s, i, cp);
        out.push_back(n ? cp : kReplacementCharacter);
        // A failure skips one byte only, so a good character after a broken sequence survives: E2
        // 82 41 decodes as U+FFFD, U+FFFD, 'A'.
        i += n ? n : 1;
    }
}

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    DecodeUtf8(s, out);
    return out;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementCharacter;
    if (cp < 0x80) out += char(cp);
    else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Each malformed byte counts as one code point towards the limit and grows to the three bytes of
// U+FFFD, so the result can be longer than the input.
std::string WellFormedUtf8(std::string_view s, size_t maxCodePoints) {
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < s.size() && count < maxCodePoints; ++count) {
        uint32_t cp = 0;
        const size_t n = SequenceLength(s, i, cp);
        AppendUtf8(out, n ? cp : kReplacementCharacter);
        i += n ? n : 1;
    }
    return out;
}

}  // namespace engine
