/*
 * Builds the merge board's units, their star labels and the managers that work with them.
 * RegisterBoardContent stores the label and unit builders as templates, and BuildBoardManagers
 * then hands those templates to the unit generator, so registration has to come first. Each label
 * takes its plate from a sprite set shared within a world, cut from one painted atlas. A unit's
 * parts are wired together as it is built: showing a level dresses the model, and the merge
 * activation sets off the pop, sparks, label and chime.
 */
#include "game/content/BoardContent.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/SoundSynth.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MaterialAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui_render/UiRenderer.h"
#include "game/content/LaneContent.h"
#include "game/content/PieceBurst.h"
#include "game/content/UnitModels.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/ManagerCrutch.h"
#include "game/round/board/AllegianceRecolorer.h"
#include "game/round/board/MergeVisual.h"
#include "game/round/board/MergeVisualJuice.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitDroppable.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/board/UnitOnBoard.h"
#include "game/round/board/UnitRenderers.h"
#include "game/round/board/UnitUIStats.h"
#include "game/round/board/UnitsMergeManager.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIHidableDisappearing.h"
#include "libs/activatable/Activatable.h"

namespace gumbrawl {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;

namespace {

// The sparks of a unit that wears no skin.
constexpr glm::vec4 kUnskinnedSparks{1.0f};

struct Rgb {
    float r, g, b;
};

// Tier colours: bronze (levels 1-3), silver (4-6), gold (7-9), ruby (10).
Rgb TierColor(int level) {
    // The level counts from zero here, so level / 3 gives 0 for levels 0 to 2, 1 for 3 to 5, 2 for
    // 6 to 8 and 3 for 9. The min keeps a higher level on the last colour.
    static const Rgb tiers[4] = {
        {0.80f, 0.50f, 0.26f}, {0.72f, 0.77f, 0.84f}, {0.98f, 0.78f, 0.20f}, {0.86f, 0.22f, 0.46f}};
    return tiers[std::min(level / 3, 3)];
}

// Signed distance to a rounded square of half size h and corner radius r.
float RoundedSquare(float x, float y, float h, float r) {
    // Measures from an inner square of half size h - r. With h = 31 and r = 12, the point (31, 0)
    // gives qx = 12 and qy = -19, so the distance is 12 + 0 - 12 = 0, right on the edge. The
    // centre gives 0 - 19 - 12 = -31, and the corner (31, 31) gives about 17 - 12 = 5, outside the
    // rounding.
    const float qx = std::abs(x) - (h - r), qy = std::abs(y) - (h - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Paints one square tile of the atlas, which is a single row of tiles with the zero-based level as
// the column. The atlas must already have its full size, because pixels are written by index
// without a bounds check.
void DrawPlate(std::vector<unsigned char>& atlas, int level) {
    const int n = kPlatePixels, stride = n * GlobalConsts::unitMaxStar;
    const Rgb c = TierColor(level);
    // Pips count the step within a tier: level 4 gives 4 % 3 + 1 = 2. Level 9 would give one, but
    // has none because the crown takes their place.
    const int pips = level == 9 ? 0 : level % 3 + 1;
    for (int py = 0; py < n; ++py) {
        for (int px = 0; px < n; ++px) {
            // Centred coordinates, y up, one unit = one pixel.
            const float x = px + 0.5f - n * 0.5f, y = n * 0.5f - (py + 0.5f);
            const float d = RoundedSquare(x, y, n * 0.5f - 1.0f, 12.0f);
            // The edge fades over one pixel: d = -0.5 gives alpha 1, d = 0 gives 0.5 and d = 0.5
            // gives 0. The pips and crown below change colour only, so they cannot show outside
            // the plate.
            float r = 0, g = 0, b = 0, a = std::clamp(0.5f - d, 0.0f, 1.0f);
            // y / n runs from about -0.5 to 0.5, so the shade goes from about 0.725 at the bottom
            // to 0.975 at the top.
            const float shade = 0.85f + 0.25f * (y / n);  // lighter at the top
            // The rim is the outer four pixels. Pixels beyond the edge take this branch too, but
            // their alpha is zero.
            if (d > -4.0f) {                              // rim
                r = c.r * 0.55f, g = c.g * 0.55f, b = c.b * 0.55f;
            } else {
                r = c.r * shade, g = c.g * shade, b = c.b * shade;
            }
            // Pips along the bottom edge: one to three dots of the tier's rim colour.
            for (int i = 0; i < pips; ++i) {
                // Centres the row whatever the count: three pips sit at x = -14, 0 and 14, two at
                // -7 and 7. The test below gives each a radius of 5 pixels and colours it white.
                const float cx = (i - (pips - 1) * 0.5f) * 14.0f, cy = -n * 0.5f + 13.0f;
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < 25.0f) r = g = b = 1.0f;
            }
            // The top level wears a crown of three points instead.
            if (level == 9 && y > 2.0f && y < 20.0f) {
                // t is zero at x = -18, 0 and 18, where the points reach up to y = 20. Halfway
                // between them |t| is 9 and the height falls to 18 - 14.4 = 3.6, so the crown
                // stays joined along its base. The limit of 21 cuts the outer points off just past
                // their tips.
                const float t = std::fmod(std::abs(x) + 9.0f, 18.0f) - 9.0f;  // saw over three points
                if (std::abs(x) < 21.0f && y - 2.0f < 18.0f - std::abs(t) * 1.6f) r = 1.0f, g = 0.92f, b = 0.45f;
            }
            // Rows span the whole atlas, so the stride covers every tile and level * n moves to
            // this level's column. Each pixel takes four bytes, and row 0 is the top of the plate.
            unsigned char* p = &atlas[(static_cast<size_t>(py) * stride + static_cast<size_t>(level * n + px)) * 4];
            p[0] = static_cast<unsigned char>(std::clamp(r, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[1] = static_cast<unsigned char>(std::clamp(g, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[2] = static_cast<unsigned char>(std::clamp(b, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[3] = static_cast<unsigned char>(a * 255.0f + 0.5f);
        }
    }
}

// One set of plates per world: its texture belongs to that world's renderer.
struct PlateSpriteService {
    // The texture size given here must match what DrawPlateAtlas returns: one row of count square
    // plates.
    explicit PlateSpriteService(engine::World& world) {
        auto plates = std::make_shared<PlateSprites>();
        const int count = GlobalConsts::unitMaxStar;
        // Painted the first time a frame shows a plate; never headless (no texture there).
        const unsigned texture = world.Service<engine::UiRenderer>().CreatePaintedTexture(
            kPlatePixels * count, kPlatePixels, &DrawPlateAtlas);
        for (int i = 0; i < count; ++i) {
            engine::Sprite s;
            s.texture = texture;
            // All sprites share the texture and differ only in their horizontal range. With ten
            // levels, sprite 3 covers u from 0.3 to 0.4.
            s.uvMin = {float(i) / count, 0.0f};
            s.uvMax = {float(i + 1) / count, 1.0f};
            plates->Sprites.push_back(s);
        }
        sprites = plates;
    }
    std::shared_ptr<const PlateSprites> sprites;
};

// The root carries the components while the plate and digit hang under Body. Hiding switches only
// Body off, so the root, with UnitUIStats and the Activatable on it, is not deactivated by its own
// signal.
GameObject* BuildStatsLabel(Transform* parent) {
    auto* go = GameObject::Create<RectTransform>("UnitStats", parent);
    auto* rt = go->transformAs<RectTransform>();
    rt->SetAnchor({0.0f, 0.0f});
    rt->pivot = {0.5f, 0.0f};  // stands on its anchor point, over the unit's head
    rt->sizeDelta = {kStatsLabelSize, kStatsLabelSize};
    auto* stats = go->AddComponent<UnitUIStats>();
    go->AddComponent<UIHidableDisappearing>()->transitionTime = 0.2f;

    auto* body = GameObject::Create<RectTransform>("Body", rt);
    body->transformAs<RectTransform>()->Stretch();
    auto* plate = body->AddComponent<engine::Image>();
    plate->raycastTarget = false;
    auto* digitGo = GameObject::Create<RectTransform>("Level", body->transform());
    digitGo->transformAs<RectTransform>()->Stretch();
    auto* digit = digitGo->AddComponent<engine::Text>();
    digit->fontSize = kStatsLabelSize * 0.5f;
    digit->bold = true;
    digit->color = {0.16f, 0.10f, 0.06f, 1.0f};

    auto* visible = go->AddComponent<Tovik::Activatable::Activatable>();
    // The listener holds a Ref and checks it on each call, because Body may be gone by the time
    // the signal comes.
    engine::Ref<GameObject> bodyRef(body);
    visible->onActivationChanged.AddListener([bodyRef](bool on) {
        if (GameObject* b = bodyRef.Get()) b->SetActive(on);
    });

    stats->_levelIndexText = digit;
    stats->_plateImage = plate;
    stats->_onVisibleChanged = visible;
    stats->plateSpritesByLevel = BoardPlateSprites();
    return go;
}

// A bright rising two-note chime for a merge.
engine::AudioClipPtr MergeChime() {
    // Synthesised on the first merge and kept, so later merges reuse the same clip.
    static const engine::AudioClipPtr clip = [] {
        using engine::SoundSynth;
        std::vector<float> samples(size_t(SoundSynth::kRate * 0.42f), 0.0f);
        SoundSynth::AddTone(samples, 0, 0.18f, 660.0f, 700.0f, 0.32f, 0.005f, 0.15f, 3);
        // Starts 0.09 seconds in, so its samples are added on top of the first tone's and the
        // notes overlap.
        SoundSynth::AddTone(samples, size_t(SoundSynth::kRate * 0.09f), 0.3f, 990.0f, 1040.0f, 0.3f, 0.005f, 0.26f, 3);
        return SoundSynth::Make("Merge", std::move(samples));
    }();
    return clip;
}

// The sparks' colour of a skin: a third of the way along its ramp.
glm::vec4 SparkColorOf(const engine::Material& skin) {
    // Per channel this is 0.65 of the start plus 0.35 of the end: 0.2 and 0.8 give 0.41. SkinColor
    // and PrepareMergeSparks both come through here, so the colours prepared are those a merge
    // asks for.
    return glm::mix(skin.GetColor("_StartColor"), skin.GetColor("_EndColor"), 0.35f);
}

// The class colour of a board unit: the skin its recolourer painted.
glm::vec4 SkinColor(MergeVisual& visual) {
    // A missing hub, recolourer or skin material at any step falls through to the unskinned
    // colour.
    if (auto* hub = visual.gameObject()->GetComponentInChildren<UnitRenderers>(true))
        if (auto* recolorer = hub->Recolorer())
            if (recolorer->SkinMaterial) return SparkColorOf(*recolorer->SkinMaterial);
    return kUnskinnedSparks;
}

// What a merge shows and sounds like: the new unit pops, sparks of its class
// colour fly from its cell, its star label shows at once, a chime plays.
void PlayMergeFeedback(MergeVisual& visual) {
    if (auto* juice = visual.gameObject()->GetComponent<MergeVisualJuice>()) juice->Pop();
    BurstStyle sparks;
    sparks.count = 18;
    sparks.speed = 4.8f;
    sparks.rise = 5.0f;
    sparks.size = 0.26f;
    sparks.lifetime = 0.6f;
    const glm::vec3 at = visual.StatsWorldPivot()->transform()->position() + glm::vec3(0.0f, 0.5f, 0.0f);
    // The visual's parent is the unit, so the sparks go under the unit's own parent. They then
    // neither move with the unit nor vanish if it is destroyed.
    engine::Transform* parent = visual.transform()->parent() ? visual.transform()->parent()->parent() : nullptr;
    PieceBurst::Spawn(parent, at, sparks, SkinColor(visual));
    visual.ShowStatsNow();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundOnce(MergeChime(), engine::AudioCategory::Rewards);
}

GameObject* BuildBoardUnit(Transform* parent) {
    auto* go = GameObject::Create("BoardUnit", parent);
    go->SetLayer(kDragObjectsLayer);
    // The box is 1.2 high and centred at 0.6, so it stands on the unit's origin instead of sinking
    // half below it.
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({1.0f, 1.2f, 1.0f});
    box->SetCenter({0.0f, 0.6f, 0.0f});
    auto* unit = go->AddComponent<UnitOnBoard>();
    auto* draggable = go->AddComponent<UnitDraggable>();
    draggable->_moveLerpSpeed = kBoardUnitGlideRate;
    auto* droppable = go->AddComponent<UnitDroppable>();

    auto* visualGo = GameObject::Create("Visual", go->transform());
    // Models face +z, up the lanes: on the board they turn to the camera so
    // that their faces show.
    visualGo->transform()->SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto* visual = visualGo->AddComponent<MergeVisual>();
    // Looked up while the unit is being built, so the label template must be registered by then.
    visual->_statsTemplate = engine::AssetDatabase::Get().GetTemplate(kUnitStatsTemplate);
    visual->_uiStatsUnitOffset = {0.0f, 0.0f};
    visual->_uiStatsWorldHeight = kBoardLabelGap;
    visual->_sizeStepPerLevel = kBoardUnitSizeStep;
    engine::Ref<GameObject> visualRef(visualGo);
    visual->_onLevelShown.AddListener([visualRef](int level) { DressForStar(visualRef.Get(), level); });
    visualGo->AddComponent<MergeVisualJuice>();
    auto* merged = visualGo->AddComponent<Tovik::Activatable::Activatable>();
    engine::Ref<MergeVisual> visualComponent(visual);
    // Reacts to switching on only; switching the signal off again plays nothing.
    merged->onActivationChanged.AddListener([visualComponent](bool on) {
        if (MergeVisual* v = visualComponent.Get(); v && on) PlayMergeFeedback(*v);
    });
    visual->_onMerged = merged;

    // The parts reach one another through these links: the unit knows its draggable, droppable and
    // visual, the draggable leads back to the unit, and the droppable leads to the draggable. A
    // new part needs its link set here too.
    unit->_draggable = draggable;
    unit->_droppable = droppable;
    unit->_visual = visual;
    draggable->_unitOnBoard = unit;
    droppable->_draggable = draggable;
    return go;
}

}  // namespace

std::vector<unsigned char> DrawPlateAtlas() {
    std::vector<unsigned char> atlas(static_cast<size_t>(kPlatePixels) * kPlatePixels * GlobalConsts::unitMaxStar * 4,
                                     0);
    for (int level = 0; level < GlobalConsts::unitMaxStar; ++level) DrawPlate(atlas, level);
    return atlas;
}

std::shared_ptr<const PlateSprites> BoardPlateSprites() {
    // The set comes from whichever world is current at the call, so a label must be built while
    // its own world is current.
    return engine::World::Current().Service<PlateSpriteService>().sprites;
}

void RegisterBoardContent(engine::AssetDatabase& assets) {
    RegisterCatalogueModelIds(assets);
    assets.RegisterTemplate(kUnitStatsTemplate, [](Transform* parent) { return BuildStatsLabel(parent); });
    assets.RegisterTemplate(kBoardUnitTemplate, [](Transform* parent) { return BuildBoardUnit(parent); });
}

// Asks for the material of every spark colour in the catalogue, and the unskinned one, before a
// merge needs it. Without a catalogue it does nothing, and skin ids that find no material are
// skipped.
void PrepareMergeSparks() {
    auto* catalogue = BlorbCollectionController::Instance();
    if (!catalogue) return;
    PieceBurst::MaterialFor(kUnskinnedSparks);
    const auto prepare = [](const std::string& id) {
        if (engine::MaterialPtr skin = engine::FindMaterial(id)) PieceBurst::MaterialFor(SparkColorOf(*skin));
    };
    for (const auto& id : catalogue->_slotColors) prepare(id);
    prepare(catalogue->_neutralColor);
}

void BuildBoardManagers(Transform* managersRoot, GameObject* boardUI) {
    auto& assets = engine::AssetDatabase::Get();
    auto* generatorGo = GameObject::Create("UnitGenerator", managersRoot);
    auto* generator = generatorGo->AddComponent<UnitGenerator>();
    generator->rootForBoardUnits = GameObject::Create("BoardUnits", generatorGo->transform());
    generator->rootForLaneUnits = GameObject::Create("LaneUnits", generatorGo->transform());
    generator->_boardUnitBillet = assets.FindTemplate(kBoardUnitTemplate);
    generator->unitLabelTemplate = assets.FindTemplate(kUnitStatsTemplate);
    // Lane units are set up only if their melee template has been registered, so a board can be
    // built without lane content.
    if (assets.FindTemplate(kMeleeLaneUnitTemplate)) ConfigureLaneUnitGenerator(*generator, assets);

    // The labels draw under the round HUD's own widgets.
    auto* labels = GameObject::Create<RectTransform>("UnitUIRoot", boardUI ? boardUI->transform() : nullptr);
    labels->AddComponent<engine::Canvas>()->sortOrder = -10;
    generator->unitUIRoot = labels->transform();

    GameObject::Create("UnitsMergeManager", managersRoot)->AddComponent<UnitsMergeManager>();
    PrepareMergeSparks();
    // Created only when no instance exists yet, so an existing one is kept.
    if (!ManagerCrutch::Instance()) GameObject::Create("ManagerCrutch", managersRoot)->AddComponent<ManagerCrutch>();
}

}  // namespace gumbrawl
