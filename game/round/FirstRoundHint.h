#pragma once
// The first round's hint for a new profile: a hand over the round that shows,
// one step at a time, buy -> merge -> drag to a lane -> the mine, each step
// moving on when the player has done it. It shows once: finishing, SKIP or
// the round's end stores it as done in the settings, and a profile that has
// already played never sees it. It takes no pointer input but its SKIP
// button, so the round (and the bot) play underneath it unchanged. Lives on
// a holder under the board's interface root, built by the interface content.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gumbrawl {

class GameWithBoardController;
class UnitOnBoard;

enum class FirstRoundHintStep { Buy, Merge, Lane, Mine, Done };

class FirstRoundHint : public engine::Behaviour {
public:
    // The settings key (1 = shown once already); missing counts as not shown.
    static constexpr const char* kDoneKey = "FirstRoundHintDone";

    engine::Ref<engine::GameObject> overlay;  // the hand and caption; on while the hint runs
    engine::Ref<engine::RectTransform> hand;  // pivot at the fingertip, anchored bottom-left
    engine::Ref<engine::Text> caption;
    float loopSeconds = 1.8f;  // one showing of a step's gesture

    // A new profile (no level completed, the first level at most at its first
    // attempt) that has not had the hint yet.
    static bool IsWanted();
    // Stores the hint as done and hides it.
    void Skip();
    FirstRoundHintStep Step() const { return _step; }
    bool IsRunning() const { return _running; }
    static std::string_view CaptionOf(FirstRoundHintStep step);

protected:
    void Start() override;
    // Each frame (unscaled): starts once a new profile's round is in play,
    // follows the player's progress and moves the hand.
    void Update() override;
    void OnDestroy() override;

private:
    void LevelLoaded();
    static bool RoundInPlay();
    void Begin();
    void Finish();
    void GameEnded();
    bool StepDone() const;
    void Advance();
    // The gesture's start and end points in screen pixels; false when the
    // round has nothing to show it on yet.
    bool GesturePoints(glm::vec2& from, glm::vec2& to, bool& isTap) const;
    void PlaceHand(glm::vec2 screen, float press, float alpha);

    FirstRoundHintStep _step = FirstRoundHintStep::Buy;
    bool _running = false;
    bool _roundPending = false;  // a round was loaded for a profile that wants the hint
    engine::Ref<GameWithBoardController> _round;
    int _buyCostAtStart = 0;
    float _age = 0.0f;
    bool _subscribed = false;
    // Scratch for the board's units, read every frame while the hint runs.
    mutable std::vector<UnitOnBoard*> _boardUnits;
};

}  // namespace gumbrawl
