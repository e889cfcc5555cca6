#pragma once
// The panel that opens a chest: draws the reward and puts it into the save at
// once, then plays the reveal: the closed chest rises from its slot (or from
// the start marker) while the caption slides in, shakes, bursts open, and the
// cards of the rewarded classes come out one by one with their parts; the
// gold comes last and counts up, here and in the menu's gold. A tap skips
// the reveal to its end, the next one closes the panel. Built by the menu
// content on the panel object it shows and hides; ChestsController opens
// chests here.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/core/ChestConfiguration.h"
#include "game/ui/UITextInside.h"

namespace gumbrawl {

struct UnitDatabase;

class ChestOpenScreen : public engine::Behaviour {
public:
    float transitionDuration = 3.0f;  // the whole reveal, seconds of interface time
    engine::Ref<engine::Image> _chestImage;
    engine::Sprite _chestClosedSprite;
    engine::Sprite _chestOpenSprite;
    engine::Ref<engine::RectTransform> _chestStartPos, _chestEndPos;
    engine::Ref<engine::RectTransform> _textCollectRT, _textCollectStartPos, _textCollectEndPos;
    engine::Ref<engine::RectTransform> _cardsRoot;
    engine::TemplateRef _cardTemplate;       // a UnitCardVisual
    glm::vec2 _cardSpacing{300.0f, 400.0f};  // between card centres: columns, rows
    int _cardsPerRow = 3;
    engine::Ref<engine::GameObject> _currencyRootGO;
    engine::Ref<UITextInside> _goldField;
    engine::Ref<UITextInside> _gemsField;  // not driven

    // The drawn reward: gold, and parts for each class (parallel lists).
    int _goldReward = 0;
    std::vector<UnitClass> cardTypesReward;
    std::vector<int> cardPartsAmountReward;

    // Opens `chest`: shows the panel, grants the reward (saved before the
    // reveal starts), then plays the reveal; the caller does not wait. The
    // chest rises from `from` (a rectangle on the same canvas, its slot)
    // when given, else from the start marker.
    void OpenChest(const ChestConfiguration& chest, engine::RectTransform* from = nullptr);
    // The panel's tap: skips a running slide, otherwise hides the panel.
    void Click();

    bool IsRevealing() const;
    const std::vector<engine::Ref<engine::GameObject>>& CurrentCards() const { return _currentCards; }

private:
    void GenerateReward(const ChestConfiguration& chest);
    void GiveReward();
    void ClearCards();
    void ShowCards(const std::vector<bool>& isNew);
    void BuildReveal();
    void BurstOpen();
    void ShowGold();
    void Revealed();
    static const UnitDatabase& DB();

    std::vector<engine::Ref<engine::GameObject>> _currentCards;
    std::vector<glm::vec2> _cardPlaces;  // where each card comes to rest
    glm::vec2 _chestSize{0.0f};          // the chest picture's full size
    engine::Sequence openingSeq;
};

}  // namespace gumbrawl
