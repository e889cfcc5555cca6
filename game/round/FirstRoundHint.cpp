/*
 * Teaches the opening moves by watching the round, never by steering it. A level-loaded event only
 * arms the hint. The per-frame update starts it once the round's interface is up, then polls
 * price, board, lanes and mine income to see whether the current step is fulfilled. While a step
 * is open, the gesture's two screen points are worked out afresh from the live board, so the hand
 * follows units that move, appear or vanish. The last step, a skip and the end of the round all
 * pass through one finishing function that stores the hint as done.
 */
#include "game/round/FirstRoundHint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/SaveController.h"
#include "game/core/Texts.h"
#include "game/flow/LevelManager.h"
#include "game/round/BoardController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/round/IOScreen.h"
#include "game/round/board/MergeCellDroppable.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitDroppable.h"
#include "game/round/board/UnitOnBoard.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/UnitBattler.h"
#include "game/ui/UIHideable.h"

namespace gumbrawl {

namespace {

// The board's units, into `units` (cleared first; its room is kept between frames).
const std::vector<UnitOnBoard*>& BoardUnits(BoardController* board, std::vector<UnitOnBoard*>& units) {
    units.clear();
    if (!board) return units;
    const glm::ivec2 size = board->_cells.Size();
    // Cells are read row by row from y = 0, so the order is stable between frames. The first
    // entry, which the lane and mine gestures drag, is the unit with the lowest y, then the lowest
    // x.
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (MergeCellDroppable* c = board->_cells(x, y).Get())
                if (auto* draggable = dynamic_cast<UnitDraggable*>(c->CurrentDraggable()))
                    if (UnitOnBoard* unit = draggable->UnitOnBoard()) units.push_back(unit);
    return units;
}

// The lift is added in world units before projection, so it shrinks on screen with distance as the
// unit does. Without a main camera or a component the result is (0, 0).
glm::vec2 ScreenOf(const engine::Component* c, float lift = 0.0f) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !c) return glm::vec2(0.0f);
    const glm::vec3 s = camera->WorldToScreenPoint(c->transform()->position() + glm::vec3(0.0f, lift, 0.0f));
    return {s.x, s.y};
}

// Smoothstep with a clamped input, so callers may pass a time far outside their window: below 0
// gives 0, above 1 gives 1, 0.25 gives about 0.16 and 0.5 gives 0.5.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

bool FirstRoundHint::IsWanted() {
    if (engine::SettingsStore::Default().GetInt(kDoneKey, 0) != 0) return false;
    SaveController* saves = SaveController::Instance();
    if (!saves) return false;
    const SaveGame& save = saves->Save();
    // The round being started counts as the first attempt.
    return save.lastCompletedLevel < 0 && save.attempts <= 1;
}

std::string_view FirstRoundHint::CaptionOf(FirstRoundHintStep step) {
    switch (step) {
        case FirstRoundHintStep::Buy: return "Tap BUY UNIT to get a fighter";
        case FirstRoundHintStep::Merge: return "Drag a unit onto its twin to merge";
        case FirstRoundHintStep::Lane: return "Drag a unit to a lane to fight";
        case FirstRoundHintStep::Mine: return "Drop a unit in the mine for income";
        case FirstRoundHintStep::Done: break;
    }
    return "";
}

void FirstRoundHint::Start() {
    _boardUnits.reserve(16);  // a 5 x 3 board
    if (overlay) overlay->SetActive(false);
    GameWithBoardController::OnGameEnd.Add(this, &FirstRoundHint::GameEnded);
    if (GameWithBoardController* round = GameWithBoardController::Instance()) {
        // Kept so that OnDestroy unsubscribes from this same controller, and skips it if the
        // controller has gone first.
        _round = round;
        round->OnLevelLoaded.Add(this, &FirstRoundHint::LevelLoaded);
    }
    _subscribed = true;
}

void FirstRoundHint::OnDestroy() {
    // Destroyed before its first frame, the component never subscribed and has nothing to remove.
    if (!_subscribed) return;
    GameWithBoardController::OnGameEnd.Remove(this, &FirstRoundHint::GameEnded);
    if (GameWithBoardController* round = _round.Get()) round->OnLevelLoaded.Remove(this, &FirstRoundHint::LevelLoaded);
}

// A level loaded while the hint runs does not arm it again, and one loaded for a profile that no
// longer wants it clears an earlier arming.
void FirstRoundHint::LevelLoaded() { _roundPending = !_running && IsWanted(); }

void FirstRoundHint::Update() {
    if (!_running) {
        // A new profile's round begins once its interface is in (the opponent search is over).
        if (_roundPending && RoundInPlay()) {
            _roundPending = false;
            Begin();
        }
        return;
    }
    // Checked once per frame, so steps the player has already fulfilled are passed one frame at a
    // time. Advancing may finish the hint, hence the second look at _running.
    if (StepDone()) Advance();
    if (!_running) return;

    _age += engine::Time::unscaledDeltaTime();
    glm::vec2 from, to;
    bool isTap = false;
    if (!GesturePoints(from, to, isTap)) {
        // Alpha 0 hides only the hand; the caption stays and the gesture's clock runs on.
        PlaceHand(from, 0.0f, 0.0f);
        return;
    }
    // Press (0-0.2), move (0.2-0.75) or tap twice, release (0.75-0.9), rest.
    const float t = std::fmod(_age, loopSeconds) / loopSeconds;
    // With the default 1.8 seconds the hand fades in over the first 0.14 s and out between 1.53 s
    // and 1.71 s, so its jump back to the start is not seen.
    const float fadeIn = Smooth(t / 0.08f), fadeOut = 1.0f - Smooth((t - 0.85f) / 0.1f);
    if (isTap) {
        // Two sine periods per loop, with the negative halves cut to 0: the finger is down for t
        // from 0 to 0.25 and from 0.5 to 0.75, deepest at 0.125 and 0.625.
        const float press = std::max(0.0f, std::sin(t * 2.0f * 6.2831853f));
        PlaceHand(from, press, std::min(fadeIn, fadeOut));
        return;
    }
    // The press is full at t = 0.15, before the move starts at 0.2, and lets go only from 0.75,
    // when the move has arrived. It reads as one held drag.
    const float press = Smooth(t / 0.15f) * (1.0f - Smooth((t - 0.75f) / 0.1f));
    const float move = Smooth((t - 0.2f) / 0.55f);
    PlaceHand(from + (to - from) * move, press, std::min(fadeIn, fadeOut));
}

// A missing HUD means no round to point at, while a missing search screen simply counts as not
// being in the way.
bool FirstRoundHint::RoundInPlay() {
    const GameWithBoardUI* hud = GameWithBoardUI::Instance();
    const UIHideable* basic = hud ? hud->basicUIHidable.Get() : nullptr;
    if (!basic || !basic->expectedState || !basic->gameObject()->activeInHierarchy()) return false;
    const LevelManager* levels = LevelManager::Instance();
    const IOScreen* search = levels ? levels->IOScreen.Get() : nullptr;
    const UIHideable* searchPanel = search ? search->myHidable.Get() : nullptr;
    return !searchPanel || !searchPanel->gameObject()->activeInHierarchy();
}

void FirstRoundHint::Begin() {
    _running = true;
    _step = FirstRoundHintStep::Buy;
    const GameWithBoardController* round = GameWithBoardController::Instance();
    // The baseline for the Buy step: units bought before the hint began do not fulfil it.
    _buyCostAtStart = round ? round->UnitBuyCost() : 0;
    _age = 0.0f;
    if (caption) {
        // Room for the longest caption in this language: later steps write into it.
        size_t longest = 0;
        for (int s = 0; s < static_cast<int>(FirstRoundHintStep::Done); ++s)
            longest = std::max(longest, Tr(CaptionOf(static_cast<FirstRoundHintStep>(s))).size());
        caption->text.reserve(longest);
        TrInto(caption->text, CaptionOf(_step));
    }
    if (overlay) overlay->SetActive(true);
}

void FirstRoundHint::Skip() { Finish(); }

void FirstRoundHint::Finish() {
    engine::SettingsStore::Default().SetInt(kDoneKey, 1);
    _running = false;
    _step = FirstRoundHintStep::Done;
    if (overlay) overlay->SetActive(false);
}

// Only a running hint is stored as done here; one still waiting to begin leaves the key unset.
void FirstRoundHint::GameEnded() {
    if (_running) Finish();
}

bool FirstRoundHint::StepDone() const {
    BoardController* board = BoardController::Instance();
    switch (_step) {
        case FirstRoundHintStep::Buy: {
            // Each buy raises the price.
            const GameWithBoardController* round = GameWithBoardController::Instance();
            // A buy refused by a full board is refunded without raising the price, so it does not
            // pass the step.
            return round && round->UnitBuyCost() > _buyCostAtStart;
        }
        case FirstRoundHintStep::Merge: {
            const auto& units = BoardUnits(board, _boardUnits);
            // Looks for the result of a merge, not the act: a unit placed at level 2 by the
            // level's own set-up passes as well.
            return std::any_of(units.begin(), units.end(), [](const UnitOnBoard* u) { return u->Level() >= 2; });
        }
        case FirstRoundHintStep::Lane:
            if (!board) return false;
            // Lanes hold both sides' units, so the allegiance test keeps a first enemy from
            // completing the step.
            for (const auto& lane : board->lanes)
                if (const Lane* l = lane.Get())
                    for (const auto& unit : l->CurrentUnits())
                        if (unit && unit->Allegiance() == AllegianceType::PLAYER) return true;
            return false;
        case FirstRoundHintStep::Mine: {
            const GameWithBoardController* round = GameWithBoardController::Instance();
            // LoadLevel sets this share back to 0, so only a unit dropped in during this round
            // counts.
            return round && round->IncomeFormUnitInMine() > 0;
        }
        case FirstRoundHintStep::Done: return false;
    }
    return false;
}

void FirstRoundHint::Advance() {
    // Relies on the enum's order, with Done right after the last real step: Mine (3) + 1 is Done
    // (4).
    _step = static_cast<FirstRoundHintStep>(static_cast<int>(_step) + 1);
    if (_step == FirstRoundHintStep::Done) {
        Finish();
        return;
    }
    _age = 0.0f;
    if (caption) TrInto(caption->text, CaptionOf(_step));
}

bool FirstRoundHint::GesturePoints(glm::vec2& from, glm::vec2& to, bool& isTap) const {
    from = to = glm::vec2(0.0f);
    isTap = false;
    BoardController* board = BoardController::Instance();
    const auto& units = BoardUnits(board, _boardUnits);
    auto tapBuy = [&] {
        const GameWithBoardUI* hud = GameWithBoardUI::Instance();
        const ButtonTextInside* buy = hud ? hud->buyButton.Get() : nullptr;
        if (!buy) return false;
        from = to = buy->gameObject()->transformAs<engine::RectTransform>()->screenRect().center();
        isTap = true;
        return true;
    };
    // An empty board leaves nothing to drag, so even the lane and mine steps go back to showing
    // the buy button until a unit is there.
    if (_step == FirstRoundHintStep::Buy || units.empty()) return tapBuy();
    const float lift = 0.6f;  // the middle of a unit's body, where a finger takes it
    if (_step == FirstRoundHintStep::Merge) {
        // Each pair is tried once and the first match in board order is shown, from the earlier
        // unit onto the later. Fifteen units make at most 105 pairs.
        for (size_t i = 0; i < units.size(); ++i)
            for (size_t j = i + 1; j < units.size(); ++j)
                if (units[i]->IsMergable(units[j]->Droppable())) {
                    from = ScreenOf(units[i], lift);
                    to = ScreenOf(units[j], lift);
                    return true;
                }
        return tapBuy();  // no twins yet: more units first
    }
    from = ScreenOf(units.front(), lift);
    const engine::Component* target = nullptr;
    if (_step == FirstRoundHintStep::Lane && board) {
        if (const Lane* middle = board->lanes[1].Get()) target = middle->inputCell.Get();
    } else if (board) {
        target = board->mineCell.Get();
    }
    // With no target cell the caller hides the hand instead of dragging it to a corner.
    if (!target) return false;
    to = ScreenOf(target);
    return true;
}

void FirstRoundHint::PlaceHand(glm::vec2 screen, float press, float alpha) {
    engine::RectTransform* rt = hand.Get();
    if (!rt) return;
    const auto* canvas = rt->gameObject()->GetComponentInParent<engine::Canvas>();
    // Screen pixels become canvas units by dividing by the scale: at a factor of 2, pixel (600,
    // 400) is placed at (300, 200). The lower bound keeps a zero factor from dividing by zero.
    const float scale = canvas ? std::max(canvas->scaleFactor(), 1e-3f) : 1.0f;
    rt->anchoredPosition = screen / scale;
    // A full press shrinks the hand to 0.88 of its size.
    rt->SetLocalScale(glm::vec3(1.0f - 0.12f * press));
    if (auto* image = rt->gameObject()->GetComponent<engine::Image>()) image->SetAlpha(alpha);
}

}  // namespace gumbrawl
