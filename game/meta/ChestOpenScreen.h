#pragma once
// The panel that opens a chest: draws the reward and puts it into the save at
// once, then slides the closed chest and the caption in; when the slide ends
// the chest shows open with the gold and one card per rewarded class. A tap
// skips the slide, the next one closes the panel. Built by the menu content
// on the panel object it shows and hides; ChestsController opens chests here.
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
    float transitionDuration = 3.0f;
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
    // slide starts), then plays the slide; the caller does not wait.
    void OpenChest(const ChestConfiguration& chest);
    // The panel's tap: skips a running slide, otherwise hides the panel.
    void Click();

    bool IsRevealing() const;
    const std::vector<engine::Ref<engine::GameObject>>& CurrentCards() const { return _currentCards; }

private:
    void GenerateReward(const ChestConfiguration& chest);
    void GiveReward();
    void ClearCards();
    void ShowCards(const std::vector<bool>& isNew);
    void Revealed();
    static const UnitDatabase& DB();

    std::vector<engine::Ref<engine::GameObject>> _currentCards;
    engine::Sequence openingSeq;
};

}  // namespace gumbrawl
