#pragma once
// The binary input records of a replay and their encoding: a tag byte, then
// the tag's fields (unsigned LEB128 varints, zigzag for signed, floats as
// their 4 little-endian bytes). Records describe the next frame's changes
// against the frame before (after its one-frame edges are cleared); a Step
// record plays that many frames. Used by the recorder, the player and the reader.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::replay_records {

enum Tag : uint8_t {
    kStep = 0x01,        // varint n: n frames are played, the first with the records before it
    kEnd = 0x02,         // the end of the input; the text tail follows
    kStepTime = 0x10,    // f32: the frame step from now on (recorded-step replays)
    kMouse = 0x11,       // f32 x, f32 y: the mouse position in screen pixels (origin bottom-left)
    kButtons = 0x12,     // u8: bit 0 held, 1 pressed this frame, 2 released this frame, 3 a mouse is present
    kTouches = 0x13,     // u8 count, then per touch: zigzag finger id, f32 x, f32 y, u8 phase
    kKeys = 0x14,        // u8: bit 0 backspace, 1 enter, 2 back (Esc), 3 any key went down
    kText = 0x15,        // varint length, UTF-8 bytes typed this frame
    kScreen = 0x16,      // varint width, varint height: the screen from now on
    kClock = 0x17,       // zigzag varint: the wall clock moves by this many file-time ticks
    kCheckpoint = 0x20,  // u64 little-endian: the state fingerprint before this frame's input
};

inline constexpr size_t kMaxTouches = 10;
inline constexpr size_t kMaxText = 256;

inline size_t PutVarint(uint8_t* out, uint64_t v) {
    size_t n = 0;
    while (v >= 0x80) {
        out[n++] = uint8_t(v | 0x80);
        v >>= 7;
    }
    out[n++] = uint8_t(v);
    return n;
}
inline uint64_t Zigzag(int64_t v) { return (uint64_t(v) << 1) ^ uint64_t(v >> 63); }
inline int64_t Unzigzag(uint64_t v) { return int64_t(v >> 1) ^ -int64_t(v & 1); }
inline size_t PutFloat(uint8_t* out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; ++i) out[i] = uint8_t(bits >> (8 * i));
    return 4;
}
inline size_t PutU64(uint8_t* out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out[i] = uint8_t(v >> (8 * i));
    return 8;
}

// Reads records from a byte range; every getter returns false past the end
// or on a malformed value, and then stays failed.
class RecordReader {
public:
    RecordReader(const uint8_t* data, size_t size) : _p(data), _end(data + size) {}
    bool ok() const { return _ok; }
    bool atEnd() const { return _p == _end; }
    size_t left() const { return size_t(_end - _p); }
    bool Byte(uint8_t& out) {
        if (!_ok || _p == _end) return _ok = false;
        out = *_p++;
        return true;
    }
    bool Varint(uint64_t& out) {
        out = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = 0;
            if (!Byte(b)) return false;
            out |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return _ok = false;
    }
    bool Float(float& out) {
        if (!_ok || left() < 4) return _ok = false;
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= uint32_t(_p[i]) << (8 * i);
        _p += 4;
        std::memcpy(&out, &bits, 4);
        return true;
    }
    bool U64(uint64_t& out) {
        if (!_ok || left() < 8) return _ok = false;
        out = 0;
        for (int i = 0; i < 8; ++i) out |= uint64_t(_p[i]) << (8 * i);
        _p += 8;
        return true;
    }
    bool Skip(size_t n) {
        if (!_ok || left() < n) return _ok = false;
        _p += n;
        return true;
    }
    const uint8_t* here() const { return _p; }

private:
    const uint8_t* _p;
    const uint8_t* _end;
    bool _ok = true;
};

}  // namespace engine::replay_records
