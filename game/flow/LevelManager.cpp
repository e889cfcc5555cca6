/*
 * Plays levels along a shuffled list of indices into _levels. The entry points choose a level and
 * hand it to LoadLevel, whose coroutine runs the hooks in order and finishes in
 * LoadLevelBoardstate, where the attempt is counted and the round set up. The order comes from the
 * save at first; once that is empty or finished, a generated one held in memory replaces it.
 * ConinueFromSaved restores the saved progress before choosing, because the choice can depend on
 * lastCompletedLevel.
 */
#include "game/flow/LevelManager.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/AnalyticsEventSender.h"
#include "game/core/MetaResourcesController.h"

namespace gumbrawl {

// Compares addresses, so an equal copy of a level is not found. Null and unlisted levels both give
// -1.
int32_t LevelManager::GetLevelIndex(const LevelData* level) const {
    if (!level) return -1;
    for (size_t i = 0; i < _levels.size(); ++i)
        if (_levels[i].get() == level) return static_cast<int32_t>(i);
    return -1;
}

void LevelManager::LoadLevel(LevelRef level) { LoadLevelAsync(std::move(level)).Forget(); }

engine::Task<> LevelManager::LoadLevelAsync(LevelRef level) {
    // The manager may be destroyed while the coroutine is suspended, so this reference is tested
    // after each wait before members are touched again. The by-value level parameter likewise
    // keeps the level data alive throughout.
    engine::Ref<LevelManager> self(this);
    if (hooks) hooks->PurgeGameUnits();
    _currentLevel = level;
    if (hooks) hooks->SetGameState(GameSceneState::BoardGame);
    // Keep the hooks alive across the waits even if the manager is replaced meanwhile.
    std::shared_ptr<LevelLoadHooks> steps = hooks;
    // A null level skips the setting here and the round set-up at the end, but the purge, state
    // change and opponent search still run.
    if (steps && level) co_await steps->LoadLevelSetting(level->setting);
    if (!self) co_return;
    if (steps) co_await steps->ShowOpponentSearch();
    if (!self) co_return;
    LoadLevelBoardstate(level.get());
}

void LevelManager::LoadLevelBoardstate(const LevelData* level) {
    if (!level) return;
    // Counted after the waits, so a load cut short adds no attempt. A zero or negative count
    // restarts at 1.
    attempts =
        attempts <= 0 ? 1 : (attempts == INT32_MAX ? attempts : attempts + 1);  // a saved count may sit at the limit
    MetaResourcesController::Save().attempts = attempts;
    MetaResourcesController::AskSave();
    if (hooks) hooks->SetUpRound(*level);
    // Reports a one-based number: the first level is 1, and a level outside the list comes out as
    // 0.
    AnalyticsEventSender::LevelStarted(CurrentLevelInt() + 1, attempts);
}

// Returns the live list, not a copy, so edits made while the source is Saved change the save data
// itself. Null means that no source has been chosen yet.
std::vector<int32_t>* LevelManager::Sequence() {
    switch (_sequenceSource) {
        case SequenceSource::Saved: return &MetaResourcesController::Save().levelSequence;
        case SequenceSource::Own: return &_ownSequence;
        default: return nullptr;
    }
}

const std::vector<int32_t>* LevelManager::LevelSequence() const { return const_cast<LevelManager*>(this)->Sequence(); }

void LevelManager::NextLevelFromSequence() {
    if (_levels.empty()) throw std::logic_error("LevelManager: no levels to play");
    if (_sequenceSource == SequenceSource::None) _sequenceSource = SequenceSource::Saved;
    int32_t current = CurrentLevelInt();
    // With no listed level current, as after a fresh boot, the position is taken from the last
    // completed level, which may itself be -1.
    if (current < 0) current = lastCompletedLevel;

    std::vector<int32_t>* sequence = Sequence();
    const auto count = static_cast<int32_t>(_levels.size());
    const size_t before = sequence->size();
    // The entries are used below as indices into _levels, so one outside the list would read past
    // its end.
    std::erase_if(*sequence, [count](int32_t i) { return i < 0 || i >= count; });
    if (sequence->size() != before)
        engine::LogWarning("LevelManager: dropped {} level sequence entries that name no level",
                           before - sequence->size());

    // The order is used up when its last entry is the current level. With {2, 0, 3, 1} and level 1
    // both current and last completed, a new order such as {1, 3, 0, 2} is made; 1 is found at the
    // front and 3 plays next.
    if (sequence->empty() || sequence->back() == current) {
        _ownSequence = GenerateLevelSequence(lastCompletedLevel);
        _sequenceSource = SequenceSource::Own;
        sequence = &_ownSequence;
    }
    const auto found = std::find(sequence->begin(), sequence->end(), current);
    // A current level that the sequence does not contain starts it from the beginning.
    size_t next = found == sequence->end() ? 0 : static_cast<size_t>(found - sequence->begin()) + 1;
    if (next >= sequence->size()) next = 0;  // the current level closes the fresh order too: start it over
    LoadLevel(_levels[static_cast<size_t>((*sequence)[next])]);
}

void LevelManager::ConinueFromSaved() {
    const SaveGame& save = MetaResourcesController::Save();
    lastCompletedLevel = save.lastCompletedLevel;
    attempts = save.attempts;
    NextLevelFromSequence();
}

void LevelManager::StartFirstLevel() {
    if (_levels.empty()) throw std::logic_error("LevelManager: no levels to play");
    LoadLevel(_levels[0]);
}

void LevelManager::LoadNextLevel(const LevelData* fromLevel) {
    if (_levels.empty()) throw std::logic_error("LevelManager: no levels to play");
    const int32_t index = GetLevelIndex(fromLevel);
    // With three levels, index 2 wraps to 0. An unlisted or null level also leads to the first
    // one.
    const size_t next = index < 0 ? 0 : (static_cast<size_t>(index) + 1) % _levels.size();
    LoadLevel(_levels[next]);
}

std::vector<int32_t> LevelManager::GenerateLevelSequence(int placeFirst) const {
    const auto n = static_cast<int32_t>(_levels.size());
    std::vector<std::pair<int, int32_t>> weighted;
    weighted.reserve(static_cast<size_t>(n));
    // Each index gets a random weight and placeFirst gets -1, below the rest. With three levels,
    // placeFirst 1 and weights 2, -1, 0, the order is 1, 2, 0. A placeFirst outside the list puts
    // no level in front.
    for (int32_t i = 0; i < n; ++i) weighted.emplace_back(i == placeFirst ? -1 : engine::Random::Range(0, n), i);
    // Weights can repeat; the stable sort keeps such levels in list order.
    std::stable_sort(weighted.begin(), weighted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int32_t> order;
    order.reserve(weighted.size());
    for (const auto& w : weighted) order.push_back(w.second);
    return order;
}

}  // namespace gumbrawl
