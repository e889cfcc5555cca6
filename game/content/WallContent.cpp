/*
 * Builds the two walls of a level setting as object trees under one root. BuildWalls fills a
 * WallLook for each side and hands it to BuildWall, which places the row of segments, tints them,
 * gathers their animators into the wall's controller, and then adds the banners, a box that blocks
 * labels and the debris thrower. The height scale in the look is applied to segments, banners and
 * box alike, so their heights stay in step.
 */
#include "game/content/WallContent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Template.h"
#include "game/content/BoardContent.h"
#include "game/content/LevelSettingSceneLooks.h"
#include "game/content/SettingLayout.h"
#include "game/content/WallContentDebris.h"
#include "game/round/board/WallAnimatorController.h"

namespace gumbrawl {

namespace {

// Filled by position in BuildWalls, so the field order matters: stone and banner have the same
// type, and a swap would still compile. The name also prefixes the wall's material names, which
// keeps the two walls' colours apart.
struct WallLook {
    const char* name;
    float z;
    float heightScale;
    palette::Rgba stone, banner;
};

// Banners on poles at both ends and over the middle lane: whose wall it is.
void AddBanners(engine::Transform* wall, const WallLook& look) {
    static const engine::MeshPtr pole = engine::Primitives::Cylinder(0.5f, 1.0f, 8);
    static const engine::MeshPtr cloth = engine::Primitives::Box();
    const engine::MaterialPtr wood = SettingToon("Banner.Pole", {0.45f, 0.32f, 0.22f, 1});
    const engine::MaterialPtr flag = SettingToon(std::string(look.name) + ".Banner", look.banner);
    const float top = 1.6f * look.heightScale;
    // Distance from the middle to the centre of an outermost segment: 0.5 * 1.0 * 8 = 4, so the
    // end banners stand at x = -4 and x = 4.
    const float span = 0.5f * kWallSegmentSpacing * float(kWallSegmentCount - 1);
    for (float x : {-span, 0.0f, span}) {
        if (x == 0.0f && look.heightScale < 1.0f) continue;  // a low wall keeps the middle lane clear
        auto* go = engine::GameObject::Create("Banner", wall);
        go->transform()->SetLocalPosition({x, top, 0.0f});
        auto* stick = engine::GameObject::Create("Pole", go->transform());
        stick->transform()->SetLocalPosition({0.0f, 0.8f, 0.0f});
        stick->transform()->SetLocalScale({0.09f, 1.6f, 0.09f});
        auto* r = stick->AddComponent<engine::MeshRenderer>();
        r->mesh = pole;
        r->sharedMaterials = {wood};
        auto* banner = engine::GameObject::Create("Cloth", go->transform());
        // At a width of 0.7 the cloth reaches 0.35 to each side, so a centre at 0.36 hangs it
        // beside the pole.
        banner->transform()->SetLocalPosition({0.36f, 1.25f, 0.0f});
        banner->transform()->SetLocalScale({0.7f, 0.55f, 0.05f});
        auto* c = banner->AddComponent<engine::MeshRenderer>();
        c->mesh = cloth;
        c->sharedMaterials = {flag};
    }
}

WallAnimatorController* BuildWall(engine::Transform* root, const WallLook& look) {
    auto* go = engine::GameObject::Create(look.name, root);
    go->transform()->SetPosition({0.0f, 0.0f, look.z});
    auto* wall = go->AddComponent<WallAnimatorController>();
    const engine::MaterialPtr stone = SettingToon(std::string(look.name) + ".Stone", look.stone);
    const float first = -0.5f * kWallSegmentSpacing * float(kWallSegmentCount - 1);
    for (int i = 0; i < kWallSegmentCount; ++i) {
        engine::GameObject* segment = engine::Instantiate("WallSegment", go->transform());
        // A failed instantiation leaves a gap; the other segments keep their places because x
        // comes from i.
        if (!segment) continue;
        segment->transform()->SetLocalPosition({first + kWallSegmentSpacing * float(i), 0.0f, 0.0f});
        segment->transform()->SetLocalScale({1.0f, look.heightScale, 1.0f});
        for (auto* blocks : segment->GetComponentsInChildren<engine::MeshRenderer>(true))
            blocks->sharedMaterials = {stone};
        if (auto* animator = segment->GetComponentInChildren<engine::Animator>(true))
            wall->_wallParts.push_back(animator);
    }
    AddBanners(go->transform(), look);
    // A wall hides the labels of the units behind it.
    auto* occluder = engine::GameObject::Create("LabelOccluder", go->transform());
    occluder->SetLayer(kLabelOccluderLayer);
    auto* box = occluder->AddComponent<engine::BoxCollider>();
    const float height = 1.6f * look.heightScale;
    // One spacing per segment makes the box 9 wide, half a segment past the outer centres. Raising
    // its centre by half the height puts its foot at y = 0: 0.8 for a height of 1.6.
    box->SetSize({kWallSegmentSpacing * float(kWallSegmentCount), height, 0.6f});
    box->SetCenter({0.0f, 0.5f * height, 0.0f});
    box->SetIsTrigger(true);
    auto* debris = go->AddComponent<WallDebris>();
    debris->wall = wall;
    debris->stoneColor = look.stone;
    return wall;
}

}  // namespace

Walls BuildWalls(engine::Transform* root, const palette::SettingLook& look) {
    return {BuildWall(root, {"Wall Player", layout::kPlayerWallZ, kPlayerWallHeightScale, look.playerWall,
                             palette::kSlot[0]}),
            BuildWall(root, {"Wall Enemy", layout::kEnemyWallZ, 1.0f, look.enemyWall, palette::kEnemy})};
}

}  // namespace gumbrawl
