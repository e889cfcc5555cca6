#pragma once
// Plays the next sound of a RandomSound on its own source when activated (from
// an interface or animation event "ActivateSound"). Ignores the sound switch.
#include <memory>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "game/ui/RandomSound.h"

namespace gumbrawl {

class RandomSoundActivator : public engine::Behaviour, public engine::IAnimationEventReceiver {
public:
    std::shared_ptr<RandomSound> sound;
    engine::Ref<engine::AudioSource> audioSource;

    void ActivateSound();
    void OnAnimationEvent(const std::string& functionName) override;
};

}  // namespace gumbrawl
