// Painting unit bodies for a side: the collection's slot, enemy and neutral
// colours, a per-side override table, forced colours, the slot list, and the
// body's own copies handed to the merge highlight.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/MaterialAssets.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Template.h"
#include "game/content/UnitModels.h"
#include "game/round/board/AllegianceRecolorer.h"
#include "game/round/board/UnitRenderers.h"
#include "tests/game/support/FlowTestSupport.h"

namespace {

using namespace engine;
using namespace gumbrawl;
using Side = AllegianceType;

// The inputs of a repaint are pinned here: skin ids in the collection and a lineup in the save. A
// test then predicts the skin by hand: Fat stands at index 2 of the lineup, so a player's Fat
// wears SlotSkin(2).
struct Recolor : ::testing::Test {
    flow_test::TempFolder folder;
    // Built from the folder, so it must be declared after it; members are destroyed in reverse
    // order, which keeps the folder alive until the save world is gone.
    flow_test::SaveWorld sw{folder};
    BlorbCollectionController* collection = nullptr;

    void SetUp() override {
        RegisterUnitModels(AssetDatabase::Get());
        collection = BlorbCollectionController::Instance();
        ASSERT_NE(collection, nullptr);
        // The collection holds material ids, not materials. The recolorer turns an id into a
        // material when it paints, so an unknown id shows up at that point and not here.
        for (int slot = 0; slot < 5; ++slot) collection->_slotColors[size_t(slot)] = UnitPalette::SlotSkinId(slot);
        collection->_enemyColor = UnitPalette::EnemySkinId();
        collection->_neutralColor = UnitPalette::NeutralSkinId();
        // The index in this list is the colour slot. Hooligan is left out on purpose for the
        // tests, which need a class with no slot.
        sw.saves->Save().classesInSlots = {UnitClass::Ninja, UnitClass::Swords, UnitClass::Fat, UnitClass::Zombie,
                                           UnitClass::Vampire};
    }
    // The class picks only which body is built. The colour depends on the class passed to
    // SetColorByClass, so one Swords body can be painted as Ninja or Zombie.
    UnitRenderers* Model(const std::string& cls = "Swords") {
        GameObject* model = Instantiate(AssetDatabase::Get().GetTemplate(UnitModelTemplateName(cls)));
        return model->GetComponent<UnitRenderers>();
    }
};

TEST_F(Recolor, GlobalColoursFollowTheLineupSlotOfTheClassAndTheSide) {
    struct Case {
        Side side;
        UnitClass cls;
        MaterialPtr expected;
    };
    // Ninja appears under three sides: its slot 0 counts for the player alone, while enemy and
    // neutral ignore the class. A player's class outside the lineup, or Invalid, falls back to the
    // neutral skin.
    const Case cases[] = {
        {Side::PLAYER, UnitClass::Ninja, UnitPalette::SlotSkin(0)},
        {Side::PLAYER, UnitClass::Swords, UnitPalette::SlotSkin(1)},
        {Side::PLAYER, UnitClass::Fat, UnitPalette::SlotSkin(2)},
        {Side::PLAYER, UnitClass::Zombie, UnitPalette::SlotSkin(3)},
        {Side::PLAYER, UnitClass::Vampire, UnitPalette::SlotSkin(4)},
        {Side::ENEMY, UnitClass::Ninja, UnitPalette::EnemySkin()},
        {Side::NEUTRAL, UnitClass::Ninja, UnitPalette::NeutralSkin()},
        {Side::PLAYER, UnitClass::Hooligan, UnitPalette::NeutralSkin()},
        {Side::PLAYER, UnitClass::Invalid, UnitPalette::NeutralSkin()},
    };
    // One body runs through all cases, so each repaint must also replace the colour left by the
    // case before it.
    UnitRenderers* hub = Model();
    MeshRenderer* body = hub->Body();
    // Taken before the first repaint, as the baseline for the material slots that a repaint must
    // not touch.
    const std::vector<MaterialPtr> original = hub->OriginalMaterials();
    for (const Case& c : cases) {
        hub->Recolorer()->SetColorByClass(c.side, c.cls);
        EXPECT_EQ(hub->Recolorer()->SkinMaterial, c.expected) << c.expected->name;
        // Stops the test on a changed count, because the loop below indexes the drawn materials up
        // to the original size.
        ASSERT_EQ(body->drawMaterials().size(), original.size());
        // Pointers are compared, so the body must draw the shared skin itself; an equal-looking
        // copy would fail.
        EXPECT_EQ(body->drawMaterials()[0], c.expected) << c.expected->name;
        for (size_t i = 1; i < original.size(); ++i)
            EXPECT_EQ(body->drawMaterials()[i], original[i]) << "slot " << i << " keeps its shared material";
    }
    // Moving a class to another slot repaints it in that slot's colour.
    sw.saves->Save().classesInSlots[4] = UnitClass::Hooligan;
    // The table above painted this class neutral. It now gets slot 4, so the lineup is read on
    // each repaint and not remembered from an earlier one.
    hub->Recolorer()->SetColorByClass(Side::PLAYER, UnitClass::Hooligan);
    EXPECT_EQ(body->drawMaterials()[0], UnitPalette::SlotSkin(4));
}

TEST_F(Recolor, AnOverrideTableWinsOverTheCollectionForEverySideAfterwards) {
    UnitRenderers* hub = Model("Fat");
    AllegianceRecolorer* recolorer = hub->Recolorer();
    // The three entries differ from what the collection would give, so a lookup in the wrong place
    // cannot pass by chance.
    const AllegianceRecolorer::MaterialTable round = {{Side::ENEMY, UnitPalette::SlotSkinId(4)},
                                                      {Side::NEUTRAL, UnitPalette::SlotSkinId(3)},
                                                      {Side::PLAYER, UnitPalette::SlotSkinId(2)}};
    recolorer->SetColorByAllegiance(Side::ENEMY, round);
    EXPECT_EQ(hub->Body()->drawMaterials()[0], UnitPalette::SlotSkin(4))
        << "the round's enemy material, not the collection's";
    // Plain repaints stay on the table.
    recolorer->SetColorByAllegiance(Side::PLAYER);
    EXPECT_EQ(recolorer->SkinMaterial, UnitPalette::SlotSkin(2));
    // A call by class obeys the stored table too: the neutral side gives SlotSkin(3), where the
    // collection would give the neutral skin.
    recolorer->SetColorByClass(Side::NEUTRAL, UnitClass::Fat);
    EXPECT_EQ(recolorer->SkinMaterial, UnitPalette::SlotSkin(3));

    // A forced colour outranks the stored table: the three sides map to slots 4, 2 and 3 there,
    // yet all paint slot 1 from here on.
    recolorer->SetColorForced(UnitPalette::SlotSkinId(1));
    for (Side side : {Side::ENEMY, Side::PLAYER, Side::NEUTRAL}) {
        recolorer->SetColorByAllegiance(side);
        EXPECT_EQ(hub->Body()->drawMaterials()[0], UnitPalette::SlotSkin(1));
    }
}

TEST_F(Recolor, BadTablesAndUnknownMaterialsAreReportedAndLeaveTheBodyAlone) {
    UnitRenderers* hub = Model();
    AllegianceRecolorer* recolorer = hub->Recolorer();
    recolorer->SetColorByClass(Side::PLAYER, UnitClass::Swords);
    ASSERT_EQ(hub->Body()->drawMaterials()[0], UnitPalette::SlotSkin(1));

    // The table has no entry for the requested side. The lookup throws before anything is painted,
    // so the body keeps slot 1 from the setup.
    EXPECT_THROW(recolorer->SetColorByAllegiance(Side::ENEMY, {{Side::PLAYER, UnitPalette::SlotSkinId(0)}}),
                 std::out_of_range);
    EXPECT_EQ(hub->Body()->drawMaterials()[0], UnitPalette::SlotSkin(1));

    // Created before the call so that the message it logs is captured.
    LogCapture log;
    recolorer->SetColorForced("no-such-material");
    EXPECT_TRUE(log.Contains("no material 'no-such-material'"));
    // After an unknown id SkinMaterial is null while the body still draws the last good skin, so
    // code reading SkinMaterial has to allow for null.
    EXPECT_EQ(recolorer->SkinMaterial, nullptr);
    EXPECT_EQ(hub->Body()->drawMaterials()[0], UnitPalette::SlotSkin(1));
}

TEST_F(Recolor, SlotsOutOfRangeAreSkipped) {
    auto* go = GameObject::Create("ThreeSlots");
    auto* body = go->AddComponent<MeshRenderer>();
    body->mesh = Primitives::Sphere();
    const MaterialPtr a = std::make_shared<Material>(Shader::Toon(), "a"),
                      b = std::make_shared<Material>(Shader::Toon(), "b"),
                      c = std::make_shared<Material>(Shader::Toon(), "c");
    body->sharedMaterials = {a, b, c};
    auto* recolorer = go->AddComponent<AllegianceRecolorer>();
    // The body has three materials, so 0 and 2 are painted while 5 and -1 are passed over without
    // disturbing the rest; material b at index 1 is not listed and stays.
    recolorer->_recoloredMaterials = {0, 2, 5, -1};
    recolorer->Initialize(body);
    recolorer->SetColorForced(UnitPalette::EnemySkinId());
    const MaterialPtr red = UnitPalette::EnemySkin();
    EXPECT_EQ(body->drawMaterials(), (std::vector<MaterialPtr>{red, b, red}));
    // Asking for the materials swaps the painted slots over to the body's own copies. The result
    // is packed: entry 0 belongs to slot 0 and entry 1 to slot 2.
    const auto recolored = recolorer->GetRecoloredMaterials();
    ASSERT_EQ(recolored.size(), 2u);
    EXPECT_EQ(recolored[0]->name, "Skin.Enemy (Instance)");
    EXPECT_EQ(body->drawMaterials()[0], recolored[0]);
    EXPECT_EQ(body->drawMaterials()[2], recolored[1]);
}

TEST_F(Recolor, HighlightCopiesStayWithTheirUnitAndPaintedUnitsStillBatch) {
    auto* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 3, -6});
    camGo->transform()->LookAt({0, 0.5f, 0});
    Camera* camera = camGo->AddComponent<Camera>();
    UnitRenderers* one = Model();
    UnitRenderers* other = Model();
    other->transform()->SetPosition({1.5f, 0, 0});
    for (UnitRenderers* hub : {one, other}) hub->Recolorer()->SetColorByClass(Side::PLAYER, UnitClass::Swords);

    // Counts the batches of a freshly built draw list. Bodies sharing a material can share a
    // batch, so the count shows whether a skin has split off.
    auto batches = [&] {
        std::vector<DrawItem> items;
        std::vector<DrawBatch> list;
        sw.world.world().Service<RenderService>().BuildDrawList(*camera, items, list);
        return list.size();
    };
    const size_t painted = batches();
    other->gameObject()->SetActive(false);
    EXPECT_EQ(batches(), painted) << "two units painted alike draw in the batches of one";
    other->gameObject()->SetActive(true);

    // From here the first unit draws its own copy, which can be changed without touching the
    // palette skin that other units share.
    const auto mine = one->Recolorer()->GetRecoloredMaterials();
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_NE(mine[0], UnitPalette::SlotSkin(1));
    EXPECT_EQ(one->Recolorer()->GetRecoloredMaterials(), mine) << "the same copy on every request";
    mine[0]->EnableKeyword(UnitRenderers::HighlightActiveKeyword);
    EXPECT_FALSE(UnitPalette::SlotSkin(1)->IsKeywordEnabled(UnitRenderers::HighlightActiveKeyword));
    EXPECT_EQ(other->Body()->drawMaterials()[0], UnitPalette::SlotSkin(1));
    // The second unit still draws the shared skin, so the copy adds exactly one batch.
    EXPECT_EQ(batches(), painted + 1) << "only the highlighted body's skin draws apart";

    // A repaint drops the copy. Whoever drives the highlight must ask for the materials again
    // afterwards, or it changes one the body no longer draws.
    one->Recolorer()->SetColorByClass(Side::PLAYER, UnitClass::Swords);
    EXPECT_EQ(one->Body()->drawMaterials()[0], UnitPalette::SlotSkin(1)) << "a repaint puts the shared skin back";
    EXPECT_EQ(batches(), painted);
}

}  // namespace
