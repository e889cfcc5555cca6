#pragma once
// A shared list of sound variants handed out in a shuffled order: the first
// pass plays in authored order, each later pass in a fresh random order. The
// play order lasts for the run and is shared by every user of the asset.
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace gumbrawl {

class RandomSound {
public:
    RandomSound() = default;
    explicit RandomSound(std::vector<engine::AudioClipPtr> authored) : sounds(std::move(authored)) {}

    // The next sound of the play order; none when the list has no sound left.
    engine::AudioClipPtr GetSound();
    // Builds the play order's first pass (authored order) now, as GetSound
    // would on its first call: done at load, the first sound of a fight
    // allocates nothing.
    void Prepare();

    std::vector<engine::AudioClipPtr> sounds;  // authored; an empty entry is a missing sound
    // The current play order; entries go missing when their sound is released.
    std::vector<std::weak_ptr<const engine::AudioClip>> shuffledSounds;
    bool hasShuffledSounds = false;
    int currentIndex = 0;

private:
    void Reshuffle();
    std::vector<std::pair<int, std::weak_ptr<const engine::AudioClip>>> _keyed;  // reshuffle scratch, kept
};

}  // namespace gumbrawl
