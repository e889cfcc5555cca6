#include "game/ui/RandomSound.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace gumbrawl {

void RandomSound::Prepare() {
    shuffledSounds.clear();
    shuffledSounds.reserve(sounds.size());
    for (const auto& s : sounds)
        if (s) shuffledSounds.emplace_back(s);
    _keyed.reserve(shuffledSounds.size());  // the reshuffles then allocate nothing
    hasShuffledSounds = true;
}

engine::AudioClipPtr RandomSound::GetSound() {
    if (sounds.size() == 1) return sounds.front();
    if (!hasShuffledSounds || shuffledSounds.size() != sounds.size()) Prepare();
    // Nothing to play (no entries, or all missing): none, never an index past the list.
    if (shuffledSounds.empty()) return nullptr;
    if (currentIndex >= int(shuffledSounds.size())) Reshuffle();
    engine::AudioClipPtr sound = shuffledSounds[size_t(currentIndex)].lock();
    if (!sound) {
        shuffledSounds.clear();  // rebuilt at the next call
        hasShuffledSounds = false;
    }
    ++currentIndex;
    return sound;
}

void RandomSound::Reshuffle() {
    // Random keys in 0..n-1, sorted; equal keys keep their previous order.
    const int n = int(shuffledSounds.size());
    auto& keyed = _keyed;
    keyed.clear();
    for (auto& s : shuffledSounds) keyed.emplace_back(engine::Random::Range(0, n), std::move(s));
    // Insertion sort: stable, short lists, and no scratch buffer of its own.
    for (size_t i = 1; i < keyed.size(); ++i)
        for (size_t j = i; j > 0 && keyed[j].first < keyed[j - 1].first; --j) std::swap(keyed[j], keyed[j - 1]);
    for (int i = 0; i < n; ++i) shuffledSounds[size_t(i)] = std::move(keyed[size_t(i)].second);
    currentIndex = 0;
}

}  // namespace gumbrawl
