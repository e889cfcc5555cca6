// The save notice at the top of the window: it tells the player when progress
// is not being saved, for as long as that lasts, and for a while after a start
// that found the save damaged. Driven through the real boot scene.
#include <gtest/gtest.h>

#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileOps.h"
#include "game/GameEntry.h"
#include "game/content/BootScene.h"
#include "game/ui/SaveNotice.h"
#include "support/ExpectErrorLog.h"
#include "tests/game/support/FlowTestSupport.h"

namespace {
using namespace gumbrawl;

// The boot scene over a data folder prepared before it starts.
struct NoticeWorld {
    // The path is set before the scene is built, so the start finds whatever the test wrote into
    // the folder. The member tw is already constructed when this body runs.
    explicit NoticeWorld(const flow_test::TempFolder& folder) {
        SaveController::_strSavepath = (folder / "save").string();
        RegisterGame();
        BuildBootScene(tw.world());
        tw.Step(2);
    }
    // The path is static and would carry over into the next test. This body runs before tw is
    // destroyed, so the world goes down with the path already cleared.
    ~NoticeWorld() { SaveController::_strSavepath.clear(); }
    static SaveNotice* notice() {
        // Returns the first notice found in the current world, or null if the scene has none;
        // Shown and PanelUp both cope with null.
        for (SaveNotice* n : engine::World::Current().FindObjectsOfType<SaveNotice>()) return n;
        return nullptr;
    }
    static std::string Shown() { return notice() ? notice()->Shown() : "(no notice)"; }
    static bool PanelUp() { return notice() && notice()->panel->activeInHierarchy(); }
    testing_support::TestWorld tw{1.0f / 60.0f};
};

TEST(SaveNotice, SaysNothingAfterACleanStart) {
    flow_test::TempFolder dir;
    NoticeWorld w(dir);
    ASSERT_NE(w.notice(), nullptr);
    EXPECT_EQ(w.Shown(), "");
    EXPECT_FALSE(w.PanelUp());
}

TEST(SaveNotice, ADamagedSaveIsToldForAWhileAfterTheStart) {
    testing_support::ExpectErrorLog expectedError("is unusable");
    flow_test::TempFolder dir;
    // The JSON breaks off after its first key and cannot be parsed, while the backup beside it is
    // whole.
    dir.Write("save", "{\"gold\":");
    dir.Write("save.bak", SaveGame::NewGame().ToJSON());
    NoticeWorld w(dir);
    EXPECT_EQ(w.Shown(), "The save was damaged: restored from its backup");
    EXPECT_TRUE(w.PanelUp());
    w.tw.StepSeconds(w.notice()->loadNoticeSeconds + 0.5);
    EXPECT_EQ(w.Shown(), "");
    EXPECT_FALSE(w.PanelUp());
}

TEST(SaveNotice, ASecondCopyIsToldItDoesNotSaveForAsLongAsItRuns) {
    flow_test::TempFolder dir;
    // The reason is global and has to be in place before the world starts. The inner block
    // destroys that world before the reason is cleared again.
    engine::SetDataFolderReadOnlyReason("another copy of the game is using the data folder");
    {
        NoticeWorld w(dir);
        w.tw.StepSeconds(20.0);
        EXPECT_EQ(w.Shown(), "Progress is not saved: the game is open twice");
        EXPECT_TRUE(w.PanelUp());
    }
    engine::SetDataFolderReadOnlyReason("");
}

TEST(SaveNotice, AFailingDiskIsToldUntilASaveGetsThrough) {
    testing_support::ExpectErrorLog expectedError("could not write the save");
    flow_test::TempFolder dir;
    NoticeWorld w(dir);
    bool failing = true;
    // An Open gets EIO while the flag is set, and 0 lets an operation go ahead. The flag is
    // captured by reference, so changing it mends the disk without a new injector. The injector
    // has to be removed before the test returns, since it refers to this local.
    engine::fileops::SetInjector([&failing](engine::fileops::Op op, const char*) {
        return failing && op == engine::fileops::Op::Open ? EIO : 0;
    });
    SaveController::Instance()->AskSaveGameData();
    w.tw.Step(2);
    EXPECT_EQ(w.Shown(), "Progress could not be saved: trying again");
    failing = false;
    SaveController::Instance()->AskSaveGameData();
    w.tw.Step(2);
    engine::fileops::SetInjector({});
    EXPECT_EQ(w.Shown(), "");
}

}  // namespace
