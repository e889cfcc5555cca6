// The entry header's bot run: writes the chosen profile into the save, points
// the start at a fixed level when asked, then steps the world under the bot
// until it has played every round or the frame budget is spent.
#include <string>

#include "engine/core/World.h"
#include "game/GameEntry.h"
#include "game/bot/Bot.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/SaveController.h"
#include "game/core/WinComboAdjuster.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Starter.h"

namespace gumbrawl {

namespace {

// The chosen profile: card levels of every owned class and the streak, written
// into the save before the first frame (and so before the first round reads them).
bool ApplyProfile(const BotRunOptions& sim, std::string& error) {
    auto* saves = SaveController::Instance();
    if (!saves) return true;
    SaveGame& save = saves->Save();
    if (sim.cardLevel) {
        const int maxLevel = BlorbCollectionController::MaxLevel();
        if (*sim.cardLevel > maxLevel) {
            error = "--card-level " + std::to_string(*sim.cardLevel) + " is past the upgrade maximum " +
                    std::to_string(maxLevel);
            return false;
        }
        for (auto& [unitClass, progress] : save.cardProgresses)
            if (progress.isUnlocked) progress.level = *sim.cardLevel;
        saves->AskSaveGameData();
    }
    if (sim.winCombo) WinComboAdjuster::SetWinCombo(*sim.winCombo);
    return true;
}

// --level: the first round through the boot scene's direct start, each next one
// through the level manager straight into the same level.
bool ApplyFixedLevel(const BotRunOptions& sim, Bot& bot, std::string& error) {
    if (!sim.level) return true;
    auto* levels = LevelManager::Instance();
    auto* starter = engine::FindFirstObjectOfType<Starter>();
    const int count = levels ? static_cast<int>(levels->Levels().size()) : 0;
    if (!starter || *sim.level > count) {
        error = "--level " + std::to_string(*sim.level) + " is not a level (there are " + std::to_string(count) + ")";
        return false;
    }
    auto level = levels->Levels()[size_t(*sim.level - 1)];
    starter->isOverloadedStart = true;
    starter->level = level;
    bot.startNextRound = [levels, level] { levels->LoadLevel(level); };
    return true;
}

}  // namespace

BotRunOutcome RunBot(engine::World& world, const GameOptions& options, const BotRunOptions& sim) {
    Bot::Settings settings;
    settings.seed = options.seed.value_or(1);
    settings.rounds = sim.rounds;
    settings.skill = sim.skill;
    Bot bot(world, settings);
    BotRunOutcome outcome;
    if (!ApplyProfile(sim, outcome.error) || !ApplyFixedLevel(sim, bot, outcome.error)) return outcome;
    bot.onRoundEnded = sim.onRoundEnded;
    bot.trace = sim.trace;
    // A round that never ends (a stuck game) stops the run instead of hanging it.
    const auto maxFrames =
        static_cast<long long>((sim.maxGameMinutesPerRound * 60.0 / options.dt) * (sim.rounds + 1));
    long long frame = 0;
    while (!bot.Done() && frame++ < maxFrames) {
        bot.BeforeStep();
        world.Step(options.dt);
    }
    outcome.results = bot.Results();
    outcome.done = bot.Done();
    return outcome;
}

}  // namespace gumbrawl
