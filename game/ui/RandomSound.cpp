#include "game/ui/RandomSound.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace gumbrawl {

engine::AudioClipPtr RandomSound::GetSound() {
    if (sounds.size() == 1) return sounds.front();
    if (!hasShuffledSounds || shuffledSounds.size() != sounds.size()) {
        shuffledSounds.clear();
        for (const auto& s : sounds)
            if (s) shuffledSounds.emplace_back(s);
        hasShuffledSounds = true;
    }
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
    std::vector<std::pair<int, std::weak_ptr<const engine::AudioClip>>> keyed;
    keyed.reserve(size_t(n));
    for (auto& s : shuffledSounds) keyed.emplace_back(engine::Random::Range(0, n), std::move(s));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < n; ++i) shuffledSounds[size_t(i)] = std::move(keyed[size_t(i)].second);
    currentIndex = 0;
}

}  // namespace gumbrawl
