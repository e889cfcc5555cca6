#pragma once
// How strong a wave's enemy stands against the player's own card of its
// class. The enemy leads the player's card level by a lead that grows with it
// (a higher card brings the player more mine income and siege, which the
// enemy never gets), the streak's adjustment moves it on, and whatever passes
// the top card level makes the waves come sooner, so the streak keeps its
// pull on a fully upgraded lineup. Authored in levels.json; set once at boot.
#include <cstdint>
#include <utility>
#include <vector>

namespace gumbrawl {

struct EnemyLevel {
    int32_t cardLevel = 0;
    float delayScale = 1.0f;  // times the wave's authored interval between spawns
};

struct EnemyPace {
    // Card levels the enemy stands above the player at streak 0, indexed by the
    // player's card level; the last entry holds for every card level above it.
    std::vector<int32_t> leadByCardLevel{0};
    // What each card level past the top does to a wave's interval between spawns
    // (0.85: it comes 15 % sooner); 1: nothing (the top card level is the ceiling).
    float delayScalePerCardLevelPast = 1.0f;
    // The waves never come sooner than this share of their authored interval.
    float minDelayScale = 0.05f;

    int32_t Lead(int32_t playerCardLevel) const;
    // The enemy of a wave whose class the player holds at `playerCardLevel`, when
    // the streak's adjustment is `adjustment`.
    EnemyLevel For(int32_t playerCardLevel, int32_t adjustment, int32_t maxCardLevel) const;

    // The pace the waves use (the boot scene sets the authored one).
    static const EnemyPace& Active() { return Slot(); }
    static void SetActive(EnemyPace pace) { Slot() = std::move(pace); }
    static void ResetForTests() { Slot() = EnemyPace{}; }

private:
    static EnemyPace& Slot();
};

}  // namespace gumbrawl
