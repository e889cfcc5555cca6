#pragma once
// Builds the sound and haptic managers of the boot scene with the sounds
// synthesised at start-up: footsteps, strikes, hits, clicks, victory, defeat
// and a looping music track, and sets the mix: each category's gain, voice
// cap and ducking. Call inside the boot scene's build.
namespace engine {
class Transform;
}

namespace gumbrawl {

class SoundManager;

// The categories' gains (music dips to kMusicDuckGain of its own under a reward).
inline constexpr float kMusicGain = 0.4f;
inline constexpr float kMusicDuckGain = 0.6f;
inline constexpr float kInterfaceGain = 0.6f;
inline constexpr float kCombatGain = 0.75f;
inline constexpr float kRewardsGain = 0.85f;

SoundManager* BuildSoundAndHaptics(engine::Transform* managersRoot);

}  // namespace gumbrawl
