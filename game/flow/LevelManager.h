#pragma once
// Keeps the ordered list of levels, plays them along a random level sequence,
// counts the attempts of the current level and knows which level is current.
// A scene singleton in the boot scene; the content builder fills _levels and
// `hooks` (the load steps owned by other managers).
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "game/core/LevelData.h"
#include "game/core/MonoPseudoSingleton.h"
#include "game/flow/LevelLoadHooks.h"

namespace gumbrawl {

class IOScreen;

class LevelManager : public MonoPseudoSingleton<LevelManager> {
public:
    using LevelRef = std::shared_ptr<const LevelData>;

    std::vector<LevelRef> _levels;
    LevelRef _currentLevel;
    // Units, state, setting, IOScreen, round: set by the boot scene's builder.
    std::shared_ptr<LevelLoadHooks> hooks;
    engine::Ref<gumbrawl::IOScreen> IOScreen;  // the opponent-search screen (editor-set)
    int32_t lastCompletedLevel = -1;
    int32_t attempts = 0;

    const std::vector<LevelRef>& Levels() const { return _levels; }
    const LevelRef& CurrentLevel() const { return _currentLevel; }
    int32_t CurrentLevelInt() const { return GetLevelIndex(_currentLevel.get()); }
    int32_t Attempts() const { return attempts; }

    // Fire-and-forget: purge units, switch state, swap the setting scene, show
    // the opponent search, then set the round up. Failures reach the log.
    void LoadLevel(LevelRef level);
    engine::Task<> LoadLevelAsync(LevelRef level);
    // Counts the attempt (saved), sets the round up, reports the level start.
    void LoadLevelBoardstate(const LevelData* level);
    void NextLevelFromSequence();
    void ConinueFromSaved();
    void RestartLevel() { NextLevelFromSequence(); }
    void NextLevel() { NextLevelFromSequence(); }
    void StartFirstLevel();                          // throws std::logic_error with no levels
    void LoadNextLevel(const LevelData* fromLevel);  // list order, wraps; throws with no levels
    void ForceReloadCurrent() { LoadLevel(_currentLevel); }
    int32_t GetLevelIndex(const LevelData* level) const;
    std::vector<int32_t> GenerateLevelSequence(int placeFirst) const;

    // The sequence in use: the saved list, a generated one, or none yet.
    const std::vector<int32_t>* LevelSequence() const;

private:
    std::vector<int32_t>* Sequence();
    enum class SequenceSource { None, Saved, Own };
    SequenceSource _sequenceSource = SequenceSource::None;
    std::vector<int32_t> _ownSequence;
};

}  // namespace gumbrawl
