/*
 * Fills the details page of one unit class from its metadata and the player's card progress, and
 * carries out the page's upgrade, equip and back clicks. Show resolves the class, records it with
 * the slot it came from, then refills the price, the stats and the equip button; the click
 * handlers act on that recorded class and slot, so Show has to run before them. An upgrade pays,
 * raises the level, refills the page through Show at the new numbers, and only then lets
 * PlayUpgrade rewind the number fields and count them up again.
 */
#include "game/meta/DetailsScreenController.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/MetaResourcesController.h"
#include "game/core/Texts.h"
#include "game/meta/CountingText.h"
#include "game/meta/MainMenuController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/MainMenuUnitSlot.h"
#include "game/meta/UiSparkBurst.h"
#include "game/meta/UnitClassColors.h"
#include "game/ui/SoundManager.h"

namespace gumbrawl {

namespace {

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick(true);
}

// The range check also guards the casts to size_t made with such a slot: the -1 that stands for no
// slot would turn into a huge index.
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
    // The limits belong to the longer reach: 0.9 is Melee, exactly 1.0 is Short and exactly 2.0 is
    // Long.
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

// A number field shows `value` at once (and remembers it for a later count).
void SetNumber(const engine::Ref<DetailsStatField>& field, int value) {
    // Show also stops a count still running from an earlier upgrade, which would otherwise go on
    // writing the old class's numbers over this one.
    if (DetailsStatField* f = field.Get())
        if (CountingText* counter = CountingText::On(f->Text())) counter->Show(value);
}

void CountNumber(const engine::Ref<DetailsStatField>& field, int from, int to, float seconds) {
    if (DetailsStatField* f = field.Get())
        if (CountingText* counter = CountingText::On(f->Text())) {
            // The field already holds the new number when an upgrade plays. Without this step back
            // CountTo would find its target already shown and write it with no count: from 100 to
            // 120, the label returns to 100 and climbs from there.
            counter->Show(from);
            counter->CountTo(to, seconds);
        }
}

// Null both for a class without metadata and for a level outside its card levels, so callers have
// one check to make.
const UnitData* DefinitionAt(UnitClass unitClass, int level) {
    const UnitMetadata* meta = BlorbCollectionController::Database().Find(unitClass);
    return meta ? meta->CardLevelOrNull(level) : nullptr;
}

}  // namespace

void DetailsScreenController::Show(UnitClass unitClass, int fromSlot) {
    const UnitMetadata* meta = BlorbCollectionController::Database().Find(unitClass);
    CardProgressData* progress = MetaResourcesController::CardProgress().Find(unitClass);
    if (!meta || !progress) {
        // The message names one missing part: when both are absent it reports the unit metadata.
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
    // The reference leads to the record the caller passed in, so the mark is cleared there and not
    // on a copy, and the save request that follows can keep it.
    progress.isNew = false;
    MetaResourcesController::AskSave();

    _currentClass = unitData.Class();
    SetText(_unitNameText, Tr(unitData.NameReadable()));
    SetText(_descriptionText, Tr(unitData.Description()));
    // Levels count from 0 in the data and from 1 on screen: level 0 reads "1".
    SetText(_levelText, std::to_string(progress.level + 1));
    if (CountingText* gold = CountingText::On(_goldText.Get())) gold->Show(MetaResourcesController::Gold());
    if (engine::Image* back = _previewBack.Get()) back->color = UnitClassBackdrop(_currentClass);
    if (UnitModelUIRenderer* preview = modelRenderer.Get()) {
        preview->ShowcaseUnit(&unitData);
        if (engine::RawImage* view = preview->_view.Get()) view->color = UnitClassTint(_currentClass);
    }
    ShowNextLevelPrice(progress);
    ShowStats(unitData, progress.level);
    ShowEquip(fromSlot);
}

void DetailsScreenController::ShowNextLevelPrice(const CardProgressData& progress) {
    const ConfigCardUpgradeCost& costs = BlorbCollectionController::Database().CardUpgradeCostConfig();
    engine::Text* parts = _partsAmountText.Get();
    ButtonTextInside* upgrade = _upgradeButton.Get();
    engine::Button* button = upgrade ? upgrade->Button() : nullptr;
    // The price lists are indexed by the current level, so entry 2 pays the step from level 2 to
    // 3. At the top level there is no next step to pay for, and leaving here keeps the lookups
    // below from reading past the last price.
    if (progress.level >= costs.MaxLevel()) {
        if (parts) parts->gameObject()->SetActive(false);
        if (upgrade) upgrade->gameObject()->SetActive(false);
        return;
    }
    const auto level = static_cast<size_t>(progress.level);
    const int partsNeeded = costs.Parts().at(level);
    const int goldNeeded = costs.Gold().at(level);
    // Parts alone decide the text colour and the arrow; too little gold shows only in the button,
    // which needs both. Having exactly the price is enough.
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
        // A level without a definition leaves the stat fields with whatever they showed before,
        // since none is written on this path.
        engine::LogError("Details: card level {} of {} is not one of its card levels", level,
                         ToString(unitData.Class()));
        return;
    }
    const UnitStats stats = unit->GetUnitStats();
    SetNumber(_healthField, stats.healthMax);
    SetNumber(_unitDamageField, stats.damageToUnits);
    SetNumber(_siegeDamageField, stats.damageSiege);
    SetField(_speedField, Tr(SpeedText(stats.speedName)));
    SetNumber(_incomeField, stats.income);
    SetField(_rangeField, Tr(RangeText(stats.attackDistance)));
}

void DetailsScreenController::ShowEquip(int fromSlot) {
    // Recorded before the early returns, because ClickEquip relies on it even when the button is
    // not wired or is hidden.
    _currentSlot = fromSlot;
    engine::Button* equip = _equipButtonGO.Get();
    if (!equip) return;
    if (!IsLineupSlot(fromSlot)) {
        equip->gameObject()->SetActive(false);
        return;
    }
    equip->gameObject()->SetActive(true);
    const UnitClass inSlot = MetaResourcesController::ClassesInSlots().at(static_cast<size_t>(fromSlot));
    // A class that already stands in this slot leaves the button visible but not clickable.
    equip->SetInteractable(inSlot != _currentClass);
}

void DetailsScreenController::ClickUpgrade() {
    Click();
    CardProgressData* progress = MetaResourcesController::CardProgress().Find(_currentClass);
    if (!progress) return;
    const ConfigCardUpgradeCost& costs = BlorbCollectionController::Database().CardUpgradeCostConfig();
    const int level = progress->level;
    // Rejects a negative level before it is cast to an index, and the top level, which has no
    // price.
    if (level < 0 || level >= costs.MaxLevel()) return;
    const int goldNeeded = costs.Gold().at(static_cast<size_t>(level));
    const int partsNeeded = costs.Parts().at(static_cast<size_t>(level));
    SaveGame& save = MetaResourcesController::Save();
    // Checked again at the click, since the button's state dates from the last time the page was
    // filled. Nothing has been changed up to here, so a refusal leaves the gold and parts whole;
    // with 50 gold a price of 50 passes and leaves 0.
    if (save.gold < goldNeeded || progress->parts < partsNeeded) return;
    // The old stats have to be taken before the level goes up, as they are where the counts start.
    // If the old level has no definition the upgrade is still paid and shown, just without the
    // counts and the burst.
    const UnitData* was = DefinitionAt(_currentClass, level);
    const UnitStats before = was ? was->GetUnitStats() : UnitStats{};
    const int goldBefore = save.gold;

    save.gold -= goldNeeded;  // directly: no gold events
    progress->parts -= partsNeeded;
    progress->level = level + 1;
    MetaResourcesController::AskSave();

    if (MainMenuScreen* screen = MainMenuScreen::Instance()) {
        screen->RefreshGold();
        // Comes before Show, so whatever the menu does with its pages, this one is switched on and
        // filled last.
        screen->ClickCollection();  // the collection behind shows the new level
    }
    // Slot -1 hides the equip button and makes ClickEquip do nothing until the page is shown again
    // from a platform.
    Show(_currentClass, -1);
    if (was) PlayUpgrade(before, goldBefore);
}

void DetailsScreenController::PlayUpgrade(const UnitStats& before, int goldBefore) {
    const CardProgressData* progress = MetaResourcesController::CardProgress().Find(_currentClass);
    // Looked up again by the raised level, so this has to run after the level was written.
    const UnitData* now = progress ? DefinitionAt(_currentClass, progress->level) : nullptr;
    if (!now) return;
    const UnitStats after = now->GetUnitStats();
    const float t = upgradeCountSeconds;
    CountNumber(_healthField, before.healthMax, after.healthMax, t);
    CountNumber(_unitDamageField, before.damageToUnits, after.damageToUnits, t);
    CountNumber(_siegeDamageField, before.damageSiege, after.damageSiege, t);
    CountNumber(_incomeField, before.income, after.income, t);
    if (CountingText* gold = CountingText::On(_goldText.Get())) {
        // Show has just put the reduced gold on the label, so it is set back to the old amount
        // first: 500 with a price of 120 returns to 500, then counts down to 380.
        gold->Show(goldBefore);
        gold->CountTo(MetaResourcesController::Gold(), t);
    }
    if (engine::RectTransform* root = _upgradeBurstRoot.Get()) {
        UiSparkBurst::Spawn(root, {0.0f, 0.0f}, {1.0f, 0.86f, 0.30f, 1.0f},
                            {.count = 20, .distance = 330.0f, .size = 38.0f, .lifetime = 0.7f});
        UiSparkBurst::Spawn(root, {0.0f, 0.0f}, UnitClassColor(_currentClass),
                            {.count = 12, .distance = 220.0f, .size = 30.0f, .lifetime = 0.55f});
    }
    if (engine::Image* plate = _levelPlate.Get()) {  // a white flash fading back to gold
        engine::KillTweens(plate, true);             // a flash still running ends first
        // Read only after the running flash has been completed. Taken in the middle of a fade, a
        // half-white colour would become the one the plate returns to, and quick upgrades would
        // bleach it for good.
        const glm::vec4 gold = plate->color;
        plate->color = glm::vec4(1.0f);
        engine::TweenColor(
            plate, [plate] { return plate->color; }, [plate](const glm::vec4& c) { plate->color = c; }, gold, 0.5f)
            .SetUnscaled(true);
    }
}

void DetailsScreenController::ClickEquip() {
    Click();
    if (!IsLineupSlot(_currentSlot)) return;
    // A copy, unlike the reference taken below: the choice changes the lineup, and comparing the
    // live lineup with itself would find no changed platform.
    const MetaResourcesController::Lineup before = MetaResourcesController::ClassesInSlots();
    MetaResourcesController::ChooseUnitClassToSlot(_currentClass, _currentSlot);
    if (MainMenuScreen* screen = MainMenuScreen::Instance()) screen->HideCollectionDetails();
    // Every platform whose class changed (a swap changes two) greets its new unit.
    if (MainMenuController* menu = MainMenuController::Instance()) {
        const MetaResourcesController::Lineup& after = MetaResourcesController::ClassesInSlots();
        // Stops at the shorter of lineup and platform list, so a menu with fewer platforms wired
        // is not read past its end.
        for (size_t i = 0; i < after.size() && i < menu->unitSlots.size(); ++i)
            if (after[i] != before[i])
                if (MainMenuUnitSlot* slot = menu->unitSlots[i].Get()) slot->PlayEquipEffect();
    }
}

void DetailsScreenController::ClickBack() {
    if (UnitModelUIRenderer* preview = modelRenderer.Get()) preview->DisableShowcase();
    Click();
    if (MainMenuScreen* screen = MainMenuScreen::Instance()) screen->ClickCollection();
    gameObject()->SetActive(false);
}

}  // namespace gumbrawl
