#pragma once
// Whether this frame must be drawn and presented. Before the screen is
// cleared, each renderer fingerprints what it is about to draw and reports it
// here; a window skips the clear, the draws and the swap of a frame that
// would look exactly like the one on screen, so a still menu costs next to
// nothing. A per-world service; off until a window turns it on.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

class World;

// A 64-bit running hash of what a renderer will draw (not for storage).
class Fingerprint {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; size -= 8, p += 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
        }
        uint64_t tail = size;
        for (size_t i = 0; i < size; ++i) tail = (tail << 8) | p[i];
        Mix(tail);
    }
    template <class T> void Value(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof value);
    }
    uint64_t value() const { return _h; }

private:
    void Mix(uint64_t word) {
        _h ^= word + 0x9e3779b97f4a7c15ull + (_h << 6) + (_h >> 2);
        _h *= 0xff51afd7ed558ccdull;
        _h ^= _h >> 32;
    }
    uint64_t _h = 0xcbf29ce484222325ull;
};

enum class DamageSource { Scene, Ui, Overlay, Count };

class FrameDamage {
public:
    explicit FrameDamage(World& world);

    // While off (the default) every frame is drawn.
    bool enabled = false;

    // A source's fingerprint of this frame; a change from its last one means
    // the frame is drawn.
    void Report(DamageSource source, uint64_t fingerprint);
    // The next frame is drawn whatever the sources say (resize, exposure, a
    // screenshot, a new context).
    void Invalidate() { _forced = true; }
    // This frame is drawn (called from a render step before the window decides).
    void MarkChanged() { _changed = true; }
    bool redraw() const { return !_heldBack && (!enabled || _changed); }
    int64_t skippedFrames() const { return _skipped; }
    // The next frame is stepped but neither drawn nor presented (a replay's
    // catch-up steps, which must not wait for the display each); the frame
    // after it is drawn whatever the sources say.
    void HoldBackNextFrame() { _holdNext = true; }

private:
    void BeginFrame();
    uint64_t _last[size_t(DamageSource::Count)] = {};
    bool _forced = true;
    bool _changed = true;
    bool _holdNext = false;
    bool _heldBack = false;
    int64_t _skipped = 0;
};

}  // namespace engine
