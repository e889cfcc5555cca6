#pragma once
// The main menu's interface: the gold text and the menu buttons' handlers,
// and the way into the collection and the unit details screens. A scene
// singleton on the main-menu root of the boot scene (the interface content
// builds it); it follows the gold while that root is switched on.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/MonoPseudoSingleton.h"
#include "game/core/UnitEnums.h"

namespace gumbrawl {

class CollectionScreenController;
class DetailsScreenController;
class PlayerProfileCustomisation;
class Toast;

class MainMenuScreen : public MonoPseudoSingleton<MainMenuScreen> {
public:
    engine::Ref<CollectionScreenController> collectionScreen;
    engine::Ref<DetailsScreenController> detailsScreen;
    engine::Ref<engine::Text> _moneyText;
    engine::Ref<PlayerProfileCustomisation> profileCustomisation;  // not driven here
    engine::Ref<Toast> comingSoon;                                 // says that a button's screen is not open yet

    // Gold text = value as a plain integer (remembered only while held).
    void SetGold(int value);
    // SetGold with the save's gold.
    void RefreshGold();
    // A reward being revealed: the gold text keeps its value until
    // ReleaseGold, which counts it to the save's gold over `seconds`.
    void HoldGold();
    void ReleaseGold(float seconds);
    bool IsGoldHeld() const { return _goldHeld; }

    void ClickPlay();
    void ClickCollection();
    void ClickSettings();
    // Shop, gems and gold have nothing behind them yet: a click and a "coming soon" toast.
    void ClickShop();
    void ClickGems();
    void ClickGold();

    void ShowDetails(UnitClass unitClass, int fromSlot);
    // Closes the details and the collection and forgets the tapped lineup slot.
    void HideCollectionDetails();
    // Neither the collection nor the details screen is shown.
    bool IsClear() const;

protected:
    // Enabled with the main-menu root: shows the save's gold, then follows it.
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Click();
    void ShowComingSoon(const std::string& what);
    bool _goldHeld = false;
};

}  // namespace gumbrawl
