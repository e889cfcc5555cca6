// The entry header's bot run: writes the chosen profile into the save, points
// the start at a fixed level when asked, then hands the controls to the bot;
// the headless run steps the world under it until it has played every round
// or the frame budget is spent.
#include <memory>
#include <string>
#include <utility>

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
// through the level manager into the same level: straight from the end screen,
// or from the main menu once the errands are done when they are asked for.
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
    if (sim.menuErrands.value_or(false)) bot.startFromMenu = [levels, level] { levels->LoadLevel(level); };
    else bot.startNextRound = [levels, level] { levels->LoadLevel(level); };
    return true;
}

}  // namespace

struct BotPlayer::Controls {
    Controls(engine::World& world, const Bot::Settings& settings) : bot(world, settings) {}
    Bot bot;
};

BotPlayer::BotPlayer(std::unique_ptr<Controls> controls) : _controls(std::move(controls)) {}
BotPlayer::~BotPlayer() = default;

std::unique_ptr<BotPlayer> BotPlayer::Start(engine::World& world, const GameOptions& options, const BotRunOptions& sim,
                                            std::string& error) {
    Bot::Settings settings;
    settings.seed = options.seed.value_or(1);
    settings.rounds = sim.rounds;
    settings.skill = sim.skill;
    settings.menuErrands = sim.menuErrands.value_or(!sim.level);
    settings.equipErrand = sim.equipErrand;
    auto controls = std::make_unique<Controls>(world, settings);
    if (!ApplyProfile(sim, error) || !ApplyFixedLevel(sim, controls->bot, error)) return nullptr;
    controls->bot.onRoundEnded = sim.onRoundEnded;
    controls->bot.trace = sim.trace;
    return std::unique_ptr<BotPlayer>(new BotPlayer(std::move(controls)));
}

void BotPlayer::BeforeStep() { _controls->bot.BeforeStep(); }
bool BotPlayer::Done() const { return _controls->bot.Done(); }
const std::vector<BotRoundResult>& BotPlayer::Results() const { return _controls->bot.Results(); }

BotRunOutcome RunBot(engine::World& world, const GameOptions& options, const BotRunOptions& sim) {
    BotRunOutcome outcome;
    const auto player = BotPlayer::Start(world, options, sim, outcome.error);
    if (!player) return outcome;
    if (sim.started) sim.started();
    // A round that never ends (a stuck game) stops the run instead of hanging it.
    const auto maxFrames = static_cast<long long>((sim.maxGameMinutesPerRound * 60.0 / options.dt) * (sim.rounds + 1));
    long long frame = 0;
    while (!player->Done() && frame++ < maxFrames) {
        player->BeforeStep();
        world.Step(options.dt);
    }
    outcome.results = player->Results();
    outcome.done = player->Done();
    return outcome;
}

}  // namespace gumbrawl
