/*
 * Gathers evidence of whether two runs of a session went the same way. Round-end events append
 * lines as they fire, Lines adds the save and the scene state as they stand when it is called, and
 * Digest folds the lines into one number. StateFingerprint hashes live values straight from the
 * singletons instead, and AssetsFingerprint covers the data files. The digests are chained, each
 * result being the start value of the next step, so the order of the inputs counts.
 */
#include "game/content/ReplayOutcome.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/replay/ReplayFile.h"
#include "game/GameEntry.h"
#include "game/core/SaveController.h"
#include "game/flow/GamestateController.h"
#include "game/flow/LevelManager.h"
#include "game/round/GameWithBoardController.h"

namespace gumbrawl {

namespace {

// Hashes the raw bytes of the value, so the width of its type is part of the result; a type with
// padding or pointers would not give a repeatable one.
template <class T> void Mix(uint64_t& h, const T& value) { h = engine::StableDigest(&value, sizeof value, h); }

}  // namespace

ReplayOutcome::ReplayOutcome(engine::World& world)
    : _world(world), _firstFrame(world.frameCount()), _startTime(world.unscaledTime()) {
    // The handlers capture this, which is why the destructor has to remove them by token: a round
    // ending later would otherwise call into a dead object.
    _tokens[0] = GameWithBoardController::OnVictoryImmediate.Add([this] { RoundEnded(true); });
    _tokens[1] = GameWithBoardController::OnDefeatImmediate.Add([this] { RoundEnded(false); });
}

ReplayOutcome::~ReplayOutcome() {
    GameWithBoardController::OnVictoryImmediate.Remove(_tokens[0]);
    GameWithBoardController::OnDefeatImmediate.Remove(_tokens[1]);
}

void ReplayOutcome::RoundEnded(bool victory) {
    const auto* levels = LevelManager::Instance();
    const auto* round = GameWithBoardController::Instance();
    char line[160];
    // Missing singletons print as level 0 and health -1. The frame is counted from this object's
    // construction: built at frame 100, it reports a round that ends at frame 400 as frame 300.
    std::snprintf(line, sizeof line, "round %zu level %d %s player %d enemy %d frame %lld", _rounds.size() + 1,
                  levels ? levels->CurrentLevelInt() + 1 : 0, victory ? "victory" : "defeat",
                  round ? round->PlayerHealth() : -1, round ? round->EnemyHealth() : -1,
                  static_cast<long long>(_world.frameCount() - _firstFrame));
    _rounds.emplace_back(line);
}

std::vector<std::string> ReplayOutcome::Lines() const {
    std::vector<std::string> lines = _rounds;
    if (auto* saves = SaveController::Instance()) {
        SaveGame save = saves->Save();  // a copy: writing the text refreshes members
        const std::string text = save.ToJSON();
        char line[200];
        // The whole save goes in as a digest, with a few counters beside it in plain numbers so
        // that a mismatch can be read.
        std::snprintf(line, sizeof line, "save %s gold %d completed %d streak %d attempts %d",
                      engine::HexDigest(engine::StableDigest(text)).c_str(), save.gold, save.lastCompletedLevel + 1,
                      save.winCombo, save.attempts);
        lines.emplace_back(line);
    }
    char line[80];
    std::snprintf(line, sizeof line, "state %s", CurrentGameStateName());
    lines.emplace_back(line);
    return lines;
}

uint64_t ReplayOutcome::Digest(const std::vector<std::string>& lines) {
    uint64_t h = engine::StableDigest("gumbrawl outcome");
    // The newline marks where a line ends; without it the lists "ab", "c" and "a", "bc" would give
    // the same digest.
    for (const auto& line : lines) h = engine::StableDigest(line + "\n", h);
    return h;
}

uint64_t ReplayOutcome::StateFingerprint() const {
    uint64_t h = engine::StableDigest("gumbrawl state");
    const engine::Random::State random = engine::Random::GetState();
    Mix(h, random.s);
    Mix(h, _world.time());
    Mix(h, _world.timeScale());
    // An absent singleton adds nothing to the hash, so whether it exists also affects the
    // fingerprint.
    if (const auto* states = GamestateController::Instance()) Mix(h, states->CurrentGameSceneState());
    if (const auto* round = GameWithBoardController::Instance()) {
        Mix(h, round->Money());
        Mix(h, round->PlayerHealth());
        Mix(h, round->EnemyHealth());
        Mix(h, round->Income());
        Mix(h, round->UnitBuyCost());
    }
    if (auto* saves = SaveController::Instance()) {
        // Read field by field, without the copy and the text that Lines makes, to stay cheap
        // inside a frame.
        const SaveGame& save = saves->Save();
        Mix(h, save.gold);
        Mix(h, save.winCombo);
        Mix(h, save.lastCompletedLevel);
        Mix(h, save.attempts);
        Mix(h, save.chestSlotOpening);
    }
    return h;
}

std::string AssetsFingerprint() {
    const std::filesystem::path root = GameAssetsFolder();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error-code overloads end the walk instead of throwing; if the folder does not exist, the
    // digest covers no files.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no specified order, so sorting is what makes the digest repeatable.
    std::sort(files.begin(), files.end());
    uint64_t h = engine::StableDigest("gumbrawl assets");
    for (const auto& file : files) {
        // The path is relative and uses forward slashes, so moving the whole folder changes
        // nothing, while renaming a file changes the digest.
        h = engine::StableDigest(file.lexically_relative(root).generic_string() + "\n", h);
        h = engine::StableDigest(engine::ReadWholeFile(file).value_or(""), h);
    }
    return engine::HexDigest(h);
}

}  // namespace gumbrawl
