// The bot's decisions inside a round: the novice's simple habits and the good
// player's lane pricing, merge holding and mine investment. Pointer work and
// the flow between rounds are in Bot.cpp.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "game/bot/Bot.h"
#include "game/round/BoardController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/round/board/MergeCellDroppable.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitOnBoard.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/UnitBattler.h"
#include "game/round/lanes/UnitBehaviourBase.h"

namespace gumbrawl {

namespace {

// What a good player keeps in mind (game seconds, money, fighting value).
constexpr double kMineHorizon = 95.0;    // a mine unit must have paid back twice by then
constexpr double kDefenceMargin = 1.25;  // a defender should outfight the push by this much
constexpr int kPushStar = 3;             // star a unit reaches before it goes without a partner
constexpr int kPushWhenUnits = 7;        // units held before the strongest goes without a partner
constexpr double kDangerZone = 0.6;      // share of the lane from our wall where enemies must be met

UnitOnBoard* UnitIn(const MergeCellDroppable* cell) {
    auto* draggable = cell ? dynamic_cast<UnitDraggable*>(cell->CurrentDraggable()) : nullptr;
    return draggable ? draggable->UnitOnBoard() : nullptr;
}

// Fighting value of a unit: the square root of health times damage per second,
// so that values of units fighting side by side add up (square law).
double FightValue(double health, const UnitStats& s) {
    return std::sqrt(std::max(1.0, health) * std::max(0.0, double(s.damageToUnits) * s.attackSpeed));
}

double FightValue(const UnitOnBoard* u) { return FightValue(u->Stats().healthMax, u->Stats()); }

double FightValue(const UnitBattler* b) {
    if (!b->UnitData()) return 0;
    const UnitStats stats = b->UnitData()->StatsAtStar(b->Level());
    double health = stats.healthMax;
    if (UnitBehaviourBase* ai = b->AI())
        if (auto* hs = ai->Health()) health = hs->Health();
    return FightValue(health, stats);
}

// Another board unit this one can merge with.
bool HasPartner(const UnitOnBoard* u, const std::vector<UnitOnBoard*>& units) {
    for (const UnitOnBoard* other : units)
        if (other != u && u->IsMergable(other)) return true;
    return false;
}

}  // namespace

struct Bot::LaneView {
    int index = 0;
    bool open = false;   // its input cell is free to take a unit
    double threat = 0;   // enemy value, weighted up as it nears our wall
    double defence = 0;  // our units' value on the lane
    double nearest = 1;  // nearest enemy's share of the lane left to our wall (1: none)
    int enemies = 0;
    double Need() const { return threat - defence; }
};

namespace {

std::vector<Bot::LaneView> ReadLanes(BoardController& board) {
    std::vector<Bot::LaneView> lanes;
    for (int i = 0; i < 3; ++i) {
        Bot::LaneView view;
        view.index = i;
        Lane* lane = board.lanes[size_t(i)].Get();
        if (!lane || !lane->inputCell) continue;
        view.open = UnitIn(lane->inputCell.Get()) == nullptr;
        const glm::vec3 home = lane->PlayerWallPoint();
        const double length = std::max(1.0f, glm::length(lane->EnemyWallPoint() - home));
        for (const auto& ref : lane->CurrentUnits()) {
            UnitBattler* b = ref.Get();
            if (!b) continue;
            const double value = FightValue(b);
            if (b->Allegiance() == AllegianceType::ENEMY) {
                const double share = std::clamp(glm::length(b->transform()->position() - home) / length, 0.0, 1.0);
                view.threat += value * (1.0 + (1.0 - share));
                view.nearest = std::min(view.nearest, share);
                ++view.enemies;
            } else {
                view.defence += value;
            }
        }
        lanes.push_back(view);
    }
    return lanes;
}

}  // namespace

bool Bot::TryBuy() {
    auto* round = GameWithBoardController::Instance();
    auto* hud = GameWithBoardUI::Instance();
    BoardController* board = round ? round->Board() : nullptr;
    if (!round || !board || !hud || board->IsFull() || round->Money() < static_cast<float>(round->UnitBuyCost()))
        return false;
    if (!PressButton(hud->buyButton ? hud->buyButton->Button() : nullptr)) return false;
    Trace("buy at " + std::to_string(round->UnitBuyCost()));
    return true;
}

bool Bot::TryMerge(const std::vector<UnitOnBoard*>& units) {
    // The lowest equal pair first: cheap merges free cells soonest.
    UnitOnBoard *bestA = nullptr, *bestB = nullptr;
    for (size_t i = 0; i < units.size(); ++i)
        for (size_t j = i + 1; j < units.size(); ++j)
            if (units[i]->IsMergable(units[j]) && (!bestA || units[i]->Level() < bestA->Level()))
                bestA = units[i], bestB = units[j];
    if (!bestA) return false;
    Trace("merge level " + std::to_string(bestA->Level()));
    QueueDrag(bestA->transform()->position(), bestB->transform()->position());
    return true;
}

bool Bot::SendTo(UnitOnBoard* unit, int lane, const std::string& why) {
    BoardController* board = BoardController::Instance();
    if (!board || !unit || !board->lanes[size_t(lane)] || !board->lanes[size_t(lane)]->inputCell) return false;
    Trace("send level " + std::to_string(unit->Level()) + " to lane " + std::to_string(lane) + " " + why);
    QueueDrag(unit->transform()->position(), board->lanes[size_t(lane)]->inputCell->transform()->position());
    return true;
}

bool Bot::FeedMine(UnitOnBoard* unit, const std::string& why) {
    BoardController* board = BoardController::Instance();
    if (!board || !board->mineCell || !unit) return false;
    Trace("mine level " + std::to_string(unit->Level()) + " " + why);
    QueueDrag(unit->transform()->position(), board->mineCell->transform()->position());
    return true;
}

// ---- novice: merges the lowest pair, feeds the mine once, sends its strongest
// unit to the lane with the most enemies.

bool Bot::ThinkRoundNovice(const std::vector<UnitOnBoard*>& units) {
    if (TryMerge(units)) return true;
    if (TryFeedMineNovice(units)) return true;
    if (TryBuy()) return true;
    return TrySendToLaneNovice(units);
}

bool Bot::TryFeedMineNovice(const std::vector<UnitOnBoard*>& units) {
    BoardController* board = BoardController::Instance();
    if (_mineFed || !board || !board->mineCell || units.size() < 3) return false;
    if (RoundTime() > _settings.mineUntil) return false;
    // The weakest unit earns its income for the whole round.
    UnitOnBoard* weakest =
        *std::min_element(units.begin(), units.end(), [](auto* a, auto* b) { return a->Level() < b->Level(); });
    _mineFed = true;
    return FeedMine(weakest, "once");
}

bool Bot::TrySendToLaneNovice(const std::vector<UnitOnBoard*>& units) {
    BoardController* board = BoardController::Instance();
    if (!board || units.empty()) return false;
    // Need of a lane: enemies on it against our own units there.
    int bestLane = -1, bestNeed = 0, enemiesSeen = 0;
    int tieBreak[3];
    for (int& t : tieBreak) t = static_cast<int>(_rng() % 3);
    for (int i = 0; i < 3; ++i) {
        Lane* lane = board->lanes[size_t(i)].Get();
        if (!lane || !lane->inputCell || UnitIn(lane->inputCell.Get())) continue;
        int enemies = 0, friends = 0;
        for (const auto& u : lane->CurrentUnits())
            if (UnitBattler* b = u.Get()) (b->Allegiance() == AllegianceType::ENEMY ? enemies : friends)++;
        enemiesSeen += enemies;
        const int need = 2 * enemies - friends;
        if (bestLane < 0 || need > bestNeed || (need == bestNeed && tieBreak[i] < tieBreak[bestLane]))
            bestLane = i, bestNeed = need;
    }
    if (bestLane < 0) return false;
    const bool crowded = static_cast<int>(units.size()) >= _settings.sendAtBoardUnits || board->IsFull();
    if (enemiesSeen == 0 && !crowded) return false;
    if (enemiesSeen > 0 && bestNeed <= 0 && !crowded) return false;
    UnitOnBoard* strongest =
        *std::max_element(units.begin(), units.end(), [](auto* a, auto* b) { return a->Level() < b->Level(); });
    return SendTo(strongest, bestLane, "need " + std::to_string(bestNeed));
}

// ---- good: meets each push with just enough, merges what it holds, invests in
// the mine while a unit there pays back, and pushes with merged units down the
// lane that resists least.

bool Bot::ThinkRoundGood(const std::vector<UnitOnBoard*>& units) {
    auto* round = GameWithBoardController::Instance();
    BoardController* board = round ? round->Board() : nullptr;
    if (!board) return false;
    const std::vector<LaneView> lanes = ReadLanes(*board);

    // 1. Defence: the open lane whose enemy push outweighs our units there most,
    //    once its nearest enemy is in our half.
    const LaneView* danger = nullptr;
    for (const LaneView& l : lanes)
        if (l.open && l.enemies > 0 && l.Need() > 0 && l.nearest < kDangerZone &&
            (!danger || l.Need() > danger->Need()))
            danger = &l;
    if (danger && !units.empty()) {
        const double want = danger->Need() * kDefenceMargin;
        // The cheapest unit that wins the fight; else merge up when that makes one; else the strongest.
        UnitOnBoard* pick = nullptr;
        for (UnitOnBoard* u : units)
            if (FightValue(u) >= want && (!pick || FightValue(u) < FightValue(pick))) pick = u;
        if (!pick && danger->nearest > 0.3 && TryMerge(units)) return true;
        if (!pick)
            pick = *std::max_element(units.begin(), units.end(),
                                     [](auto* a, auto* b) { return FightValue(a) < FightValue(b); });
        return SendTo(pick, danger->index, "defend need " + std::to_string(int(danger->Need())));
    }

    if (TryBuy()) return true;
    if (TryMerge(units)) return true;

    // 2. The mine: a unit there pays its price back in price / income ticks.
    if (board->mineCell && !units.empty() && units.size() >= 2) {
        UnitOnBoard* best = nullptr;
        for (UnitOnBoard* u : units)
            if (u->Stats().income > 0 && !HasPartner(u, units) &&
                (!best || u->Stats().income * FightValue(best) > best->Stats().income * FightValue(u)))
                best = u;
        if (best) {
            const double price = round->UnitBuyCost() * std::pow(2.0, best->Level() - 1);
            const double payback = price / best->Stats().income * GlobalConsts::incomeTicktime;
            if (RoundTime() + 2.0 * payback < kMineHorizon)
                return FeedMine(best, "pays back in " + std::to_string(int(payback)));
        }
    }

    // 3. The push: a strong unit with nothing left to merge with, or a crowded board.
    if (units.empty()) return false;
    UnitOnBoard* strongest = nullptr;
    for (UnitOnBoard* u : units)
        if (!HasPartner(u, units) && (!strongest || FightValue(u) > FightValue(strongest))) strongest = u;
    if (!strongest) return false;
    const bool strongEnough = strongest->Level() >= kPushStar;
    const bool crowded = static_cast<int>(units.size()) >= kPushWhenUnits || board->IsFull();
    if (!strongEnough && !crowded) return false;
    // The lane that resists least (ties broken by the seed).
    const LaneView* target = nullptr;
    double targetScore = 0;
    for (const LaneView& l : lanes) {
        if (!l.open) continue;
        const double score = l.threat - l.defence + double(_rng() % 100) * 1e-3;
        if (!target || score < targetScore) target = &l, targetScore = score;
    }
    if (!target) return false;
    return SendTo(strongest, target->index, crowded ? "crowded" : "push");
}

}  // namespace gumbrawl
