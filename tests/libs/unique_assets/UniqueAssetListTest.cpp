/*
 * Checks that assets can be found by a text id, first in a plain list and then through a static
 * registry that loads from references on demand. The fixture fills the asset database with a
 * registry holding two references and one fallback asset, and SetupRuntime runs before the
 * lookups. Load and release counters on the references show when an asset is fetched or let go.
 * Unknown ids and a registry that cannot be found give null and an error in the log, whereas
 * repeated ids throw.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "libs/unique_assets/UniqueAssetList.h"
#include "libs/unique_assets/UniqueListDefault.h"
#include "support/ExpectErrorLog.h"

namespace {

using namespace Tovik::UniqueAssets;

// Two distinct types, so that a typed lookup can be asked for the wrong one.
struct UnitDef : UniqueScriptable {};
struct ChestDef : UniqueScriptable {};

// The fields are filled in while the asset is still mutable; callers get it as const.
template <class T> std::shared_ptr<const T> Make(const std::string& id, const std::string& name) {
    auto a = std::make_shared<T>();
    a->_id = id;
    a->name = name;
    return a;
}

TEST(AssetIdTest, GenerateGivesAGuidText) {
    AssetId id;
    EXPECT_TRUE(id.IsNullOrEmpty());
    EXPECT_TRUE(AssetId::Empty().IsNullOrEmpty());
    id.Generate();
    EXPECT_TRUE(
        std::regex_match(id.ToString(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << id.ToString();
    AssetId other;
    other.Generate();
    EXPECT_NE(id.Id(), other.Id());
    const std::string text = id;  // implicit both ways
    const AssetId back = text;
    EXPECT_EQ(back, id);
}

TEST(UniqueListDefaultTest, LooksUpAndLogsUnknownIdsWithTheStructure) {
    testing_support::ExpectErrorLog expectedError("is null");
    UniqueListDefault list;
    list.SetupDictionary();  // no array set: nothing happens
    EXPECT_EQ(list.Count(), 0u);
    auto knight = Make<UnitDef>("id-knight", "Knight");
    auto archer = Make<UnitDef>("id-archer", "Archer");
    list._scriptables = std::vector<AssetPtr>{knight, archer};
    list.UpdateList();
    EXPECT_EQ(list.IdToAsset("id-archer"), archer);

    engine::LogCapture log;
    EXPECT_EQ(list.IdToAsset(""), nullptr);
    EXPECT_EQ(log.Lines().size(), 0u) << "an empty id is silent";
    EXPECT_EQ(list.IdToAsset("id-mage"), nullptr);
    EXPECT_TRUE(log.Contains("Asset with id |id-mage| is null. Current _idToAsset Count = 2"));
    // An unknown id writes the error and then a dump of the map and of the list, both in list
    // order, with the rows of each joined into one entry. That makes seven entries in all.
    std::vector<std::string> texts;
    for (const auto& l : log.Lines()) texts.push_back(l.text);
    const std::vector<std::string> expected = {"Asset with id |id-mage| is null. Current _idToAsset Count = 2",
                                               "--- Start of _idToAsset Dictionary ---",
                                               "id-knight - Knight\nid-archer - Archer",
                                               "--- End of _idToAsset Dictionary ---",
                                               "--- Start of _scriptables List ---",
                                               "Knight\nArcher",
                                               "--- End of _scriptables List ---"};
    EXPECT_EQ(texts, expected);
}

TEST(UniqueListDefaultTest, RepeatedIdStopsTheSetUp) {
    UniqueListDefault list;
    // A second asset with the same id is refused instead of replacing the first.
    list._scriptables = std::vector<AssetPtr>{Make<UnitDef>("same", "A"), Make<UnitDef>("same", "B")};
    EXPECT_THROW(list.SetupDictionary(), std::invalid_argument);
}

struct Registry : ::testing::Test {
    std::shared_ptr<UniqueAssetList> registry = std::make_shared<UniqueAssetList>();
    std::shared_ptr<AssetReference> knightRef, chestRef;
    void SetUp() override {
        auto& db = engine::AssetDatabase::Get();
        // The database and the registry instance are shared by the tests in this process, so both
        // are emptied before new entries go in.
        db.Clear();
        UniqueAssetList::ClearInstance();
        db.Register<UnitDef>("Knight", std::static_pointer_cast<const UnitDef>(Make<UnitDef>("id-knight", "Knight")));
        db.Register<ChestDef>("Wooden",
                              std::static_pointer_cast<const ChestDef>(Make<ChestDef>("id-wooden", "Wooden")));
        knightRef = AssetReference::FromResources<UnitDef>("Knight");
        chestRef = AssetReference::FromResources<ChestDef>("Wooden");
        // References are loaded on demand, whereas the fallback list holds its asset directly.
        registry->List()->_references = std::vector<UniqueReference>{{"id-knight", knightRef}, {"id-wooden", chestRef}};
        registry->List()->_fallbackList = std::vector<AssetPtr>{Make<UnitDef>("id-fallback", "Fallback")};
        // The registry is looked up by this name, so it has to be registered before SetupRuntime
        // is called.
        db.Register<UniqueAssetList>("UniqueAssetList", registry);
    }
    void TearDown() override {
        UniqueAssetList::ClearInstance();
        engine::AssetDatabase::Get().Clear();
    }
};

TEST_F(Registry, LoadsOnFirstLookupAndKeepsItUntilTheNextSetUp) {
    UniqueAssetList::SetupRuntime();
    auto knight = UniqueAssetList::IdToAsset<UnitDef>("id-knight");
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->name, "Knight");
    EXPECT_EQ(knightRef->loadCount(), 1);
    EXPECT_EQ(UniqueAssetList::IdToAsset("id-knight"), knight);
    EXPECT_EQ(knightRef->loadCount(), 1) << "a loaded handle answers without a new load";
    EXPECT_EQ(chestRef->loadCount(), 0);

    EXPECT_EQ(UniqueAssetList::IdToAsset<ChestDef>("id-knight"), nullptr) << "not a chest";
    // This also loads the chest, which is why its reference is released once further down.
    EXPECT_EQ(AssetId("id-wooden").ToAsset<ChestDef>()->name, "Wooden");
    EXPECT_EQ(UniqueAssetList::IdToAsset("id-fallback")->name, "Fallback");
    EXPECT_EQ(UniqueAssetList::IdToReference("id-wooden"), chestRef);
    // A fallback asset is found by id but has no reference to hand out.
    EXPECT_EQ(UniqueAssetList::IdToReference("id-fallback"), nullptr);

    // Setting up again releases the handles that were loaded, so the next lookup has to load the
    // knight a second time.
    UniqueAssetList::SetupDictionary();
    EXPECT_EQ(knightRef->releaseCount(), 1);
    EXPECT_EQ(chestRef->releaseCount(), 1);
    UniqueAssetList::IdToAsset("id-knight");
    EXPECT_EQ(knightRef->loadCount(), 2);
}

TEST_F(Registry, UnknownIdsAreLoggedEmptyOnesAreNot) {
    testing_support::ExpectErrorLog expectedError("is null");
    UniqueAssetList::SetupRuntime();
    engine::LogCapture log;
    EXPECT_EQ(UniqueAssetList::IdToAsset(""), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u);
    EXPECT_EQ(UniqueAssetList::IdToAsset("id-none"), nullptr);
    // The count of 2 covers the two references; the fallback asset is not in this map.
    EXPECT_TRUE(log.Contains("Asset with id |id-none| is null. Current _idToAsset Count = 2"));
}

TEST_F(Registry, RepeatedReferenceIdThrowsFromSetUp) {
    registry->List()->_references->push_back({"id-knight", knightRef});
    EXPECT_THROW(UniqueAssetList::SetupRuntime(), std::invalid_argument);
}

TEST(RegistryMissing, EveryAccessLogsAndYieldsNone) {
    testing_support::ExpectErrorLog expectedError("Unique Asset List not found");
    engine::AssetDatabase::Get().Clear();
    UniqueAssetList::ClearInstance();
    engine::LogCapture log;
    // The set-up call and the two lookups each log the message, which gives the count of 3 below,
    // and none of them throws.
    UniqueAssetList::SetupRuntime();
    EXPECT_EQ(UniqueAssetList::IdToAsset("id-knight"), nullptr);
    EXPECT_EQ(UniqueAssetList::IdToReference("id-knight"), nullptr);
    EXPECT_EQ(log.Count("Unique Asset List not found in Resources. Create new list asset in any Resources folder and "
                        "keep it's default name"),
              3u);
}

}  // namespace
