/*
 * Fills the collection grid from the progress table: owned cards first, then placeholders, then a
 * position for each. Every ShowProgress starts from scratch. The methods share currentCards, which
 * AddCard extends, Layout places by index and ClearCards empties, so the order of adding decides a
 * card's place and Layout must follow the last AddCard.
 */
#include "game/meta/CollectionScreenController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/MetaResourcesController.h"
#include "game/meta/MainMenuController.h"
#include "game/meta/UnitCardVisual.h"

namespace gumbrawl {

void CollectionScreenController::ShowProgress() { ShowProgress(MetaResourcesController::CardProgress()); }

void CollectionScreenController::ShowProgress(const CardProgressTable& data) {
    ClearCards();
    const UnitDatabase& db = BlorbCollectionController::Database();
    const ConfigCardUpgradeCost& costs = db.CardUpgradeCostConfig();
    size_t owned = 0;
    for (const auto& [unitClass, progress] : data) {
        // A row that is not unlocked counts as not owned, and its class gets a placeholder below.
        if (!progress.isUnlocked) continue;
        const UnitMetadata* meta = db.Find(unitClass);
        if (!meta) {
            engine::LogError("Collection: owned class {} has no unit metadata; no card", ToString(unitClass));
            continue;
        }
        engine::GameObject* go = AddCard(_ownedCardTemplate);
        // Counted even if no card object was made, so an owned class is not also given a
        // placeholder.
        ++owned;
        auto* card = go ? go->GetComponent<UnitCardVisual>() : nullptr;
        if (!card) continue;
        card->ShowUnitCard(*meta);
        // Costs are indexed by the level being left, so a level 0 card reads entry 0. At MaxLevel
        // there is no upgrade to price and -1 is passed.
        const int needed =
            progress.level < costs.MaxLevel() ? costs.Parts().at(static_cast<size_t>(progress.level)) : -1;
        card->SetPartsCount(progress.parts, needed);
        if (progress.isNew) card->MarkNew(true);
    }
    const size_t classes = db.UnitData().size();
    // With 10 classes in the catalogue and 4 owned cards, 6 placeholders follow.
    for (size_t i = owned; i < classes; ++i) AddCard(_lockedCardTemplate);
    Layout();
    gameObject()->SetActive(true);
}

engine::GameObject* CollectionScreenController::AddCard(const engine::TemplateRef& cardTemplate) {
    engine::GameObject* go = engine::Instantiate(cardTemplate, _content.Get());
    if (go) currentCards.emplace_back(go);
    return go;
}

glm::vec2 CollectionScreenController::CardSize() {
    // A width of 0 means not measured yet. The size is read from a temporary instance, which is
    // destroyed at once and never enters currentCards.
    if (_cardSize.x <= 0.0f && _ownedCardTemplate) {
        engine::GameObject* probe = engine::Instantiate(_ownedCardTemplate, _content.Get());
        if (auto* rect = probe ? probe->transformAs<engine::RectTransform>() : nullptr) _cardSize = rect->sizeDelta;
        if (probe) engine::Object::DestroyImmediate(probe);
    }
    return _cardSize;
}

void CollectionScreenController::Layout() {
    const glm::vec2 card = CardSize();
    const glm::vec2 spacing = _intercardSpacing;
    const int count = static_cast<int>(currentCards.size());
    const int rows = (count + kColumns - 1) / kColumns;
    if (engine::RectTransform* content = _content.Get())
        content->SetSizeWithCurrentAnchors(1, (card.y + spacing.y) * rows + spacing.y * (rows - 1));
    for (int i = 0; i < count; ++i) {
        auto* rect = currentCards[static_cast<size_t>(i)]
                         ? currentCards[static_cast<size_t>(i)]->transformAs<engine::RectTransform>()
                         : nullptr;
        if (!rect) continue;
        // Columns lie one step left of, at and right of the centre, which fits three columns only.
        // With 300 x 400 cards and a spacing of 30, index 5 lands at x 330, y -430.
        rect->anchoredPosition = {(card.x + spacing.x) * static_cast<float>(i % kColumns - 1),
                                  -(card.y + spacing.y) * static_cast<float>(i / kColumns)};
    }
}

void CollectionScreenController::ClearCards() {
    for (auto& card : currentCards)
        if (engine::GameObject* go = card.Get()) {
            go->SetActive(false);  // gone from this frame's drawing already
            engine::Object::Destroy(go);
        }
    currentCards.clear();
}

// The cards are destroyed as well, so the screen has to be opened through ShowProgress; activating
// the object alone would show an empty grid.
void CollectionScreenController::Hide() {
    ClearCards();
    gameObject()->SetActive(false);
}

void CollectionScreenController::ClickBack() {
    if (MainMenuController* menu = MainMenuController::Instance()) menu->SetInterrcatedSlot(-1);
    Hide();
}

}  // namespace gumbrawl
