/*
 * Hands the next variant of a shared list to an audio source, directly or on a matching animation
 * event.
 */
#include "game/ui/RandomSoundActivator.h"

namespace gumbrawl {

void RandomSoundActivator::ActivateSound() {
    if (!sound || !audioSource) return;
    audioSource->PlayOneShot(sound->GetSound());
}

void RandomSoundActivator::OnAnimationEvent(const std::string& functionName) {
    if (functionName == "ActivateSound") ActivateSound();
}

}  // namespace gumbrawl
