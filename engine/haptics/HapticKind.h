#pragma once
// The three strengths of haptic impulse the game asks for.
namespace engine {

enum class HapticKind { Light, Medium, Heavy };

inline const char* ToString(HapticKind kind) {
    switch (kind) {
        case HapticKind::Light: return "Light";
        case HapticKind::Medium: return "Medium";
        case HapticKind::Heavy: return "Heavy";
    }
    return "?";
}

}  // namespace engine
