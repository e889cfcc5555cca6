/*
 * Keeps a signed streak in the save and a cached level adjustment that ConversionFunc derives from
 * it. Wins and losses both go through SetWinCombo, which refreshes the cache before asking for a
 * save.
 */
#include "game/core/WinComboAdjuster.h"

#include "game/core/MetaResourcesController.h"

namespace gumbrawl {

int32_t WinComboAdjuster::WinCombo() { return MetaResourcesController::Save().winCombo; }

void WinComboAdjuster::SetWinCombo(int32_t value) {
    MetaResourcesController::Save().winCombo = value;
    RecountLevelAdjustment();
    isInit = true;
    MetaResourcesController::AskSave();
}

int32_t WinComboAdjuster::LevelAdjustment() {
    // Once the cache is filled, replacing ConversionFunc has no effect until the next recount.
    if (!isInit) Init();
    return levelAdjustment;
}

void WinComboAdjuster::Init() {
    RecountLevelAdjustment();
    isInit = true;
}

void WinComboAdjuster::RecountLevelAdjustment() { levelAdjustment = ConversionFunc(WinCombo()); }

void WinComboAdjuster::IncreaseCombo() {
    const int32_t w = WinCombo();
    // A win after losses only clears the streak: -3 becomes 0, and the next win makes it 1.
    // INT32_MAX stays put to avoid signed overflow.
    SetWinCombo(w < 0 ? 0 : (w == INT32_MAX ? w : w + 1));
}

void WinComboAdjuster::DecreaseCombo() {
    const int32_t w = WinCombo();
    // Mirrors the win case: 4 drops to 0, and the next defeat gives -1.
    SetWinCombo(w <= 0 ? (w == INT32_MIN ? w : w - 1) : 0);
}

}  // namespace gumbrawl
