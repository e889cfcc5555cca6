#pragma once
// The real boot scene in its main menu, a save in a temporary folder and a
// wall clock the test sets, with helpers to fill chest slots and to rebuild
// them as the menu does when it comes back into view.
#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/platform/FileTime.h"
#include "game/core/BlorbCollectionController.h"
#include "game/meta/ChestOpenScreen.h"
#include "game/meta/ChestSlot.h"
#include "game/meta/ChestsController.h"
#include "tests/game/support/HudTestWorld.h"

namespace chest_test {

inline const engine::SystemTimePoint kStart = engine::SystemTimePoint(std::chrono::seconds(1767225600));

struct ChestMenuWorld : hud_test::HudWorld {
    engine::SystemTimePoint now = kStart;
    engine::ScopedClockSource clock{[this] { return now; }};

    static gumbrawl::ChestsController* chests() { return gumbrawl::ChestsController::Instance(); }
    static gumbrawl::ChestSlot* slot(int i) { return chests()->Slot(i); }
    static gumbrawl::ChestOpenScreen* screen() { return chests()->openScreen.Get(); }

    // The shipped chest with another unlock time.
    static gumbrawl::ChestConfiguration Chest(float openTimeSeconds = 900.0f) {
        gumbrawl::ChestConfiguration chest = *gumbrawl::BlorbCollectionController::DefaultChest();
        chest.openTimeSeconds = openTimeSeconds;
        return chest;
    }
    // A press and release at the widget's centre, through the event system.
    using HudWorld::Click;
    void Click(const engine::Component* widget) { Click(widget->gameObject()); }
    void Advance(std::chrono::seconds wallClock) { now += wallClock; }
    // The chest panel leaves the screen and comes back (the menu reopens).
    void Rebuild() {
        chests()->gameObject()->SetActive(false);
        chests()->gameObject()->SetActive(true);
        tw.Step();
    }
    // The save file as it is on disk now.
    gumbrawl::SaveGame SaveOnDisk() const {
        std::ifstream in(folder / "save", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return gumbrawl::SaveGame::FromJSON(text.str());
    }
};

}  // namespace chest_test
