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

SoundManager* BuildSoundAndHaptics(engine::Transform* managersRoot);

}  // namespace gumbrawl
