#include "game/meta/DetailsScreenController.h"

#include "engine/core/Log.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/MetaResourcesController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/ui/SoundManager.h"

namespace gumbrawl {

namespace {

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick(true);
}

bool IsLineupSlot(int slot) { return slot >= 0 && slot < GlobalConsts::slotsPlayerBlorbTypes; }

std::string SpeedText(SpeedName speed) {
    switch (speed) {
        case SpeedName::Slow: return "Slow";
        case SpeedName::Med: return "Med";
        case SpeedName::Fast: return "Fast";
    }
    return "";
}

// How far a class reaches, in the words of the speed line: a fighter that
// must stand at its target, one that hits from a step away, and one that
// shoots from far back.
std::string RangeText(float attackDistance) {
    if (attackDistance < 1.0f) return "Melee";
    if (attackDistance < 2.0f) return "Short";
    return "Long";
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetField(const engine::Ref<DetailsStatField>& field, std::string value) {
    if (DetailsStatField* f = field.Get()) f->SetText(std::move(value));
}

}  // namespace

void DetailsScreenController::Show(UnitClass unitClass, int fromSlot) {
    const UnitMetadata* meta = BlorbCollectionController::Database().Find(unitClass);
    CardProgressData* progress = MetaResourcesController::CardProgress().Find(unitClass);
    if (!meta || !progress) {
        engine::LogError("Details: {} has no {}; nothing to show", ToString(unitClass),
                         meta ? "card progress" : "unit metadata");
        return;
    }
    Show(*meta, *progress, fromSlot);
}

void DetailsScreenController::Show(const UnitMetadata& unitData, CardProgressData& progress, int fromSlot) {
    // Shown first: a preview woken by this activation would otherwise switch
    // itself off again after the showcase below.
    gameObject()->SetActive(true);
    progress.isNew = false;
    MetaResourcesController::AskSave();

    _currentClass = unitData.Class();
    SetText(_unitNameText, unitData.NameReadable());
    SetText(_descriptionText, unitData.Description());
    SetText(_levelText, std::to_string(progress.level + 1));
    if (UnitModelUIRenderer* preview = modelRenderer.Get()) preview->ShowcaseUnit(&unitData);
    ShowNextLevelPrice(progress);
    ShowStats(unitData, progress.level);
    ShowEquip(fromSlot);
}

void DetailsScreenController::ShowNextLevelPrice(const CardProgressData& progress) {
    const ConfigCardUpgradeCost& costs = BlorbCollectionController::Database().CardUpgradeCostConfig();
    engine::Text* parts = _partsAmountText.Get();
    ButtonTextInside* upgrade = _upgradeButton.Get();
    engine::Button* button = upgrade ? upgrade->Button() : nullptr;
    if (progress.level >= costs.MaxLevel()) {
        if (parts) parts->gameObject()->SetActive(false);
        if (upgrade) upgrade->gameObject()->SetActive(false);
        return;
    }
    const auto level = static_cast<size_t>(progress.level);
    const int partsNeeded = costs.Parts().at(level);
    const int goldNeeded = costs.Gold().at(level);
    const bool enoughParts = progress.parts >= partsNeeded;
    if (parts) {
        parts->gameObject()->SetActive(true);
        parts->SetText(std::to_string(progress.parts) + "/" + std::to_string(partsNeeded));
        parts->color = enoughParts ? _partsColorEnough : _partsColorNotEnough;
    }
    if (engine::Image* arrow = _partsArrowImage.Get())
        arrow->sprite = enoughParts ? _partsArrowEnough : _partsArrowNotEnough;
    if (upgrade) {
        upgrade->gameObject()->SetActive(true);
        upgrade->SetText(std::to_string(goldNeeded));
    }
    if (button) button->SetInteractable(enoughParts && MetaResourcesController::Gold() >= goldNeeded);
}

void DetailsScreenController::ShowStats(const UnitMetadata& unitData, int level) {
    const UnitData* unit = unitData.CardLevelOrNull(level);
    if (!unit) {
        engine::LogError("Details: card level {} of {} is not one of its card levels", level,
                         ToString(unitData.Class()));
        return;
    }
    const UnitStats stats = unit->GetUnitStats();
    SetField(_healthField, std::to_string(stats.healthMax));
    SetField(_unitDamageField, std::to_string(stats.damageToUnits));
    SetField(_siegeDamageField, std::to_string(stats.damageSiege));
    SetField(_speedField, SpeedText(stats.speedName));
    SetField(_incomeField, std::to_string(stats.income));
    SetField(_rangeField, RangeText(stats.attackDistance));
}

void DetailsScreenController::ShowEquip(int fromSlot) {
    _currentSlot = fromSlot;
    engine::Button* equip = _equipButtonGO.Get();
    if (!equip) return;
    if (!IsLineupSlot(fromSlot)) {
        equip->gameObject()->SetActive(false);
        return;
    }
    equip->gameObject()->SetActive(true);
    const UnitClass inSlot = MetaResourcesController::ClassesInSlots().at(static_cast<size_t>(fromSlot));
    equip->SetInteractable(inSlot != _currentClass);
}

void DetailsScreenController::ClickUpgrade() {
    Click();
    CardProgressData* progress = MetaResourcesController::CardProgress().Find(_currentClass);
    if (!progress) return;
    const ConfigCardUpgradeCost& costs = BlorbCollectionController::Database().CardUpgradeCostConfig();
    const int level = progress->level;
    if (level < 0 || level >= costs.MaxLevel()) return;
    const int goldNeeded = costs.Gold().at(static_cast<size_t>(level));
    const int partsNeeded = costs.Parts().at(static_cast<size_t>(level));
    SaveGame& save = MetaResourcesController::Save();
    if (save.gold < goldNeeded || progress->parts < partsNeeded) return;

    save.gold -= goldNeeded;  // directly: no gold events
    progress->parts -= partsNeeded;
    progress->level = level + 1;
    MetaResourcesController::AskSave();

    if (MainMenuScreen* screen = MainMenuScreen::Instance()) {
        screen->RefreshGold();
        screen->ClickCollection();  // the collection behind shows the new level
    }
    Show(_currentClass, -1);
}

void DetailsScreenController::ClickEquip() {
    Click();
    if (!IsLineupSlot(_currentSlot)) return;
    MetaResourcesController::ChooseUnitClassToSlot(_currentClass, _currentSlot);
    if (MainMenuScreen* screen = MainMenuScreen::Instance()) screen->HideCollectionDetails();
}

void DetailsScreenController::ClickBack() {
    if (UnitModelUIRenderer* preview = modelRenderer.Get()) preview->DisableShowcase();
    Click();
    if (MainMenuScreen* screen = MainMenuScreen::Instance()) screen->ClickCollection();
    gameObject()->SetActive(false);
}

}  // namespace gumbrawl
