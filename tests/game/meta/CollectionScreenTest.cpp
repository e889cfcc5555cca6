// The collection grid, the card widget and the details screen through the
// real menu and pointer, with an upgrade table of parts [2, 4, ...] and gold
// [100, 200, ...]: what a card and the details show for a given progress,
// the upgrade itself, the new mark, equipping from a platform, the layout.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/platform/AtomicFile.h"
#include "game/content/PieceBurst.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/MetaResourcesController.h"
#include "game/meta/MainMenuUnitSlot.h"
#include "game/meta/UiSparkBurst.h"
#include "game/meta/UnitMenu.h"
#include "tests/game/support/MenuTestWorld.h"

using namespace gumbrawl;

namespace {

// Gives each test the running menu with a known upgrade table, so the expected prices and parts do
// not depend on the shipped configuration.
class Collection : public ::testing::Test, protected menu_test::MenuWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(lineupShown);
        auto costs = std::make_shared<ConfigCardUpgradeCost>();
        costs->_maxLevel = 9;
        // The index is the level being left: going from 0 to 1 costs 2 parts and 100 gold, from 8
        // to 9 costs 18 and 900. Level 9 has no entry, as nothing follows it.
        for (int i = 0; i < costs->_maxLevel; ++i) {
            costs->_parts.push_back(2 * (i + 1));
            costs->_gold.push_back(100 * (i + 1));
        }
        // The table is set on a copy of the database, which then takes the place of the
        // controller's own. The units in it stay as they were.
        auto db = std::make_shared<UnitDatabase>(BlorbCollectionController::Database());
        db->_cardUpgradeCost = costs;
        BlorbCollectionController::Instance()->_dataBase = db;
    }

    void OpenCollection() {
        Click(MainMenuCanvas()->Find("Collection")->gameObject());
        // A fatal check in a helper leaves only the helper. The calling test carries on, with the
        // failure recorded.
        ASSERT_TRUE(collection()->gameObject()->activeSelf());
    }
    static engine::Transform* MainMenuCanvas() { return ui()->mainMenuUIGO->transform()->Find("MainMenuCanvas"); }
    static engine::Button* Upgrade() { return details()->_upgradeButton->Button(); }
    // Looked up anew on each call, so it shows the save as it is after a click. Swords must have
    // an entry, because the result of Find is dereferenced unchecked.
    static const CardProgressData& Swords() { return *save().cardProgresses.Find(UnitClass::Swords); }
    static CardProgressData Progress(int parts, int level) { return {true, parts, level, false}; }
};

// Levels are stored from 0 but shown from 1, so level 0 reads "1" and level 9 reads "10". At the
// highest level the card's parts text is empty and the details hide both the parts and the upgrade
// button.
struct CardCase {
    const char* name;
    int parts, gold, level;
    std::string cardText;  // parts text on the card
    bool levelUpMark;
    std::string levelText;  // on the details
    bool partsShown;
    std::string price;
    bool upgradeInteractable;
};
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

class CardAndDetails : public Collection, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardAndDetails, ShowTheProgressAndWhetherTheUpgradeIsPayable) {
    const CardCase& c = GetParam();
    // Progress and gold go into the save before the collection opens, since the cards are filled
    // from it then.
    save().cardProgresses[UnitClass::Swords] = Progress(c.parts, c.level);
    save().gold = c.gold;
    OpenCollection();
    UnitCardVisual* card = CardOf(UnitClass::Swords);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->_partsText->text, c.cardText);
    // At the highest level there is no amount to colour. The other cases both hold 3 of the 2
    // parts needed.
    if (!c.cardText.empty()) {
        EXPECT_EQ(card->_partsText->color, card->_partsEnoughColor) << "3 of 2 is enough";
    }
    // The mark on the card follows the parts alone: the case with 50 gold has it although its
    // upgrade button is disabled.
    EXPECT_EQ(card->_alertLvlGO->activeSelf(), c.levelUpMark) << "gold is not considered";

    Click(card->gameObject());
    ASSERT_TRUE(details()->gameObject()->activeSelf());
    EXPECT_EQ(details()->_levelText->text, c.levelText);
    EXPECT_EQ(details()->_partsAmountText->gameObject()->activeSelf(), c.partsShown);
    EXPECT_EQ(details()->_upgradeButton->gameObject()->activeSelf(), c.partsShown);
    // With the upgrade hidden, its price and parts have no meaning, so the remaining checks are
    // left out.
    if (!c.partsShown) return;
    EXPECT_EQ(details()->_partsAmountText->text, c.cardText);
    EXPECT_EQ(details()->_upgradeButton->Text()->text, c.price);
    EXPECT_EQ(Upgrade()->interactable(), c.upgradeInteractable);
}

INSTANTIATE_TEST_SUITE_P(Cases, CardAndDetails,
                         ::testing::Values(CardCase{"PartsAndGold", 3, 150, 0, "3/2", true, "1", true, "100", true},
                                           CardCase{"PartsButTooLittleGold", 3, 50, 0, "3/2", true, "1", true, "100",
                                                    false},
                                           CardCase{"AtMaxLevel", 40, 100000, 9, "", false, "10", false, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Collection, AnUpgradePaysGoldAndPartsAndShowsTheNextLevel) {
    save().cardProgresses[UnitClass::Swords] = Progress(3, 0);
    save().gold = 150;
    OpenCollection();
    Click(CardOf(UnitClass::Swords)->gameObject());
    Click(Upgrade()->gameObject());

    // The first upgrade costs 2 parts and 100 gold, so 3 parts leave 1 and 150 gold leave 50. The
    // next one asks for 4 parts and 200 gold, which is why the text turns to 1/4 in the other
    // colour and the button is disabled.
    EXPECT_EQ(Swords().level, 1);
    EXPECT_EQ(Swords().parts, 1);
    EXPECT_EQ(save().gold, 50);
    EXPECT_EQ(screen()->_moneyText->text, "50");
    EXPECT_EQ(details()->_levelText->text, "2");
    EXPECT_EQ(details()->_partsAmountText->text, "1/4");
    EXPECT_EQ(details()->_partsAmountText->color, details()->_partsColorNotEnough);
    EXPECT_EQ(details()->_upgradeButton->Text()->text, "200");
    EXPECT_FALSE(Upgrade()->interactable());
    EXPECT_FALSE(details()->_equipButtonGO->gameObject()->activeSelf()) << "shown again without a slot";
    EXPECT_EQ(CardOf(UnitClass::Swords)->_partsText->text, "1/4") << "the collection behind was rebuilt";

    // Called directly, past the disabled button, so the payment check inside the handler has to
    // refuse by itself.
    details()->ClickUpgrade();  // not payable: nothing but the click
    EXPECT_EQ(Swords().level, 1);
    EXPECT_EQ(save().gold, 50);
    // The save is written by later frames, not by the click, so the file is read only after a few
    // of them.
    tw.Step(3);
    const auto onDisk = SaveGame::FromJSON(*engine::ReadWholeFile(folder / "save"));
    EXPECT_EQ(onDisk.cardProgresses.Find(UnitClass::Swords)->level, 1) << "saved";
    EXPECT_EQ(onDisk.gold, 50);
}

TEST_F(Collection, OwnedCardsComeFirstThenPlaceholdersInThreeColumns) {
    OpenCollection();
    const auto& cards = collection()->currentCards;
    ASSERT_EQ(cards.size(), 8u) << "eight classes, five owned";
    const glm::vec2 size = cards[0]->transformAs<engine::RectTransform>()->sizeDelta;
    const glm::vec2 spacing = collection()->_intercardSpacing;
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->GetComponent<UnitCardVisual>() != nullptr, i < 5) << "card " << i;
        const glm::vec2 at = cards[i]->transformAs<engine::RectTransform>()->anchoredPosition;
        // The column index less one gives -1, 0 or 1, which centres the grid on x = 0; rows go
        // down into negative y. Card 5 is in column 2 and row 1, so it stands one step right and
        // one step down.
        EXPECT_FLOAT_EQ(at.x, (size.x + spacing.x) * (float(i % 3) - 1.0f)) << i;
        EXPECT_FLOAT_EQ(at.y, -(size.y + spacing.y) * float(i / 3)) << i;
    }
    // Eight cards need three rows. Two of the five spacings lie between the rows, and three are
    // left as extra scrolling room.
    EXPECT_FLOAT_EQ(collection()->_content->sizeDelta.y, 3 * size.y + 5 * spacing.y) << "rows 3, 3, 2";

    // Index 6 is past the five owned cards and so a placeholder.
    Click(cards[6].Get());
    EXPECT_FALSE(details()->gameObject()->activeSelf()) << "a locked placeholder opens nothing";
    Click(ButtonIn(collection(), "Back")->gameObject());
    EXPECT_FALSE(collection()->gameObject()->activeSelf());
    tw.Step();
    EXPECT_TRUE(std::all_of(cards.begin(), cards.end(), [](const auto& c) { return !c.IsAlive(); }));
}

TEST_F(Collection, OpeningTheDetailsClearsTheNewMarkForGood) {
    // Checked first, since a mark that was never set would make the rest of the test pass for
    // nothing.
    ASSERT_TRUE(Swords().isNew) << "a new game's cards are new";
    OpenCollection();
    EXPECT_TRUE(CardOf(UnitClass::Swords)->_alertNewGO->activeSelf());
    Click(CardOf(UnitClass::Swords)->gameObject());
    EXPECT_FALSE(Swords().isNew);
    tw.Step(3);
    EXPECT_FALSE(
        SaveGame::FromJSON(*engine::ReadWholeFile(folder / "save")).cardProgresses.Find(UnitClass::Swords)->isNew);
    Click(ButtonIn(details(), "Back")->gameObject());
    ASSERT_TRUE(collection()->gameObject()->activeSelf());
    EXPECT_FALSE(details()->gameObject()->activeSelf());
    // The card is looked up again because the collection builds new cards when it is shown; the
    // one clicked earlier may be gone.
    EXPECT_FALSE(CardOf(UnitClass::Swords)->_alertNewGO->activeSelf());
    EXPECT_TRUE(CardOf(UnitClass::Hooligan)->_alertNewGO->activeSelf()) << "the others keep theirs";
}

TEST_F(Collection, FromSlot2TheEquipButtonSwapsAnyOtherClassIn) {
    // Tapping a platform opens the collection with that slot remembered. The slot is passed on to
    // the details, where it decides whether the equip button appears and whether it can be
    // pressed.
    TapUnit(2);  // Fat stands there
    ASSERT_EQ(menu()->InterrcatedSlot(), 2);
    Click(CardOf(UnitClass::Fat)->gameObject());
    EXPECT_TRUE(details()->_equipButtonGO->gameObject()->activeSelf());
    EXPECT_FALSE(details()->_equipButtonGO->interactable()) << "already in slot 2";
    Click(ButtonIn(details(), "Back")->gameObject());
    ASSERT_EQ(menu()->InterrcatedSlot(), 2) << "back to the collection keeps the slot";

    Click(CardOf(UnitClass::Swords)->gameObject());
    ASSERT_TRUE(details()->_equipButtonGO->interactable());
    Click(details()->_equipButtonGO->gameObject());
    // Swords stood in slot 0, so Fat moves there in exchange. A class never ends up on two
    // platforms, and no slot is left empty.
    EXPECT_EQ(save().classesInSlots[0], UnitClass::Fat) << "swapped";
    EXPECT_EQ(save().classesInSlots[2], UnitClass::Swords);
    EXPECT_FALSE(details()->gameObject()->activeSelf());
    EXPECT_FALSE(collection()->gameObject()->activeSelf());
    // Equipping closes both screens and forgets the slot, so the collection opened next from the
    // menu button offers no equip.
    EXPECT_EQ(menu()->InterrcatedSlot(), -1);

    OpenCollection();  // from the menu button: no slot, no equip
    Click(CardOf(UnitClass::Hooligan)->gameObject());
    EXPECT_FALSE(details()->_equipButtonGO->gameObject()->activeSelf());
}

TEST_F(Collection, TheRangeLineReadsHowFarTheClassReaches) {
    const std::pair<UnitClass, const char*> cases[] = {
        {UnitClass::Swords, "Melee"}, {UnitClass::Vampire, "Short"}, {UnitClass::Teenager, "Long"}};
    for (const auto& [unitClass, range] : cases) {
        SCOPED_TRACE(ToString(unitClass));
        // Written for each class first, so the details find a progress entry whether or not a new
        // game owns that class. The -1 stands for no slot.
        save().cardProgresses[unitClass] = Progress(0, 0);
        details()->Show(unitClass, -1);
        EXPECT_EQ(details()->_rangeField->Text()->text, range);
    }
}

TEST_F(Collection, AnUpgradeBurstsAndCountsTheStatsUpAndTheGoldDown) {
    save().cardProgresses[UnitClass::Swords] = Progress(3, 0);
    save().gold = 150;
    OpenCollection();
    Click(CardOf(UnitClass::Swords)->gameObject());
    const UnitMetadata& swords = *BlorbCollectionController::Database().Find(UnitClass::Swords);
    const int health0 = swords.CardLevelOrNull(0)->GetUnitStats().healthMax;
    const int health1 = swords.CardLevelOrNull(1)->GetUnitStats().healthMax;
    // The checks for a value strictly between the two need the levels to differ, so equal health
    // stops the test here.
    ASSERT_LT(health0, health1);
    engine::Text* health = details()->_healthField->Text();
    EXPECT_EQ(health->text, std::to_string(health0));
    EXPECT_EQ(details()->_goldText->text, "150");

    Click(Upgrade()->gameObject());
    EXPECT_EQ(details()->_levelText->text, "2") << "the level at once";
    // Counts afresh on each call, so the same lambda shows the bursts appearing after the click
    // and gone at the end.
    const auto bursts = [&] {
        return details()->_upgradeBurstRoot->gameObject()->GetComponentsInChildren<UiSparkBurst>(true).size();
    };
    EXPECT_GT(bursts(), 0u);
    // Caught in the middle of the count: the gold shown must lie strictly between 150 and 50,
    // although the payment itself was made at the click. Only the level text changes at once.
    tw.StepSeconds(0.25);
    EXPECT_GT(std::stoi(health->text), health0) << "counting up";
    EXPECT_LT(std::stoi(health->text), health1);
    EXPECT_LT(std::stoi(details()->_goldText->text), 150) << "counting down";
    EXPECT_GT(std::stoi(details()->_goldText->text), 50);
    tw.StepSeconds(1.0);
    EXPECT_EQ(health->text, std::to_string(health1));
    EXPECT_EQ(details()->_goldText->text, "50");
    EXPECT_EQ(bursts(), 0u) << "gone once played";
}

TEST_F(Collection, AnEquipPopsTheNewUnitsUpOnTheirPlatforms) {
    TapUnit(2);  // Fat stands there; Swords comes from slot 0
    Click(CardOf(UnitClass::Swords)->gameObject());
    // Slot 1 takes no part in the swap, so its model gives the full size for comparison. This
    // relies on the models on the platforms sharing one scale.
    const glm::vec3 fullSize = menu()->unitSlots[1]->CurrentModel()->transform()->localScale();
    Click(details()->_equipButtonGO->gameObject());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        MainMenuUnitSlot* slot = menu()->unitSlots[size_t(i)].Get();
        // Swords leaves slot 0 for slot 2 and Fat goes the other way. Both get a new model, so
        // both play the effect and the other three stay still.
        const bool changed = i == 0 || i == 2;
        EXPECT_EQ(slot->IsPlayingEquipEffect(), changed);
        EXPECT_EQ(slot->transform()->GetComponentsInChildren<PieceBurst>(true).size(), changed ? 1u : 0u);
        if (changed) {
            // Read right after the click, before the model has grown back to half its height.
            EXPECT_LT(slot->CurrentModel()->transform()->localScale().y, fullSize.y * 0.5f) << "from small";
        }
    }
    tw.StepSeconds(1.0);
    for (int i : {0, 2}) {
        MainMenuUnitSlot* slot = menu()->unitSlots[size_t(i)].Get();
        EXPECT_FALSE(slot->IsPlayingEquipEffect());
        EXPECT_NEAR(slot->CurrentModel()->transform()->localScale().y, fullSize.y, 1e-4f) << "back to full size";
        EXPECT_TRUE(slot->transform()->GetComponentsInChildren<PieceBurst>().empty()) << "the burst has gone";
    }
}

}  // namespace
