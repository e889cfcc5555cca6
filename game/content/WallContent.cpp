#include "game/content/WallContent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"
#include "game/content/SettingLayout.h"
#include "game/round/WallAnimatorController.h"

namespace gumbrawl {

namespace {

WallAnimatorController* BuildWall(engine::Transform* root, const char* name, float z) {
    auto* go = engine::GameObject::Create(name, root);
    go->transform()->SetPosition({0.0f, 0.0f, z});
    auto* wall = go->AddComponent<WallAnimatorController>();
    const float first = -0.5f * kWallSegmentSpacing * float(kWallSegmentCount - 1);
    for (int i = 0; i < kWallSegmentCount; ++i) {
        engine::GameObject* segment = engine::Instantiate("WallSegment", go->transform());
        if (!segment) continue;
        segment->transform()->SetLocalPosition({first + kWallSegmentSpacing * float(i), 0.0f, 0.0f});
        if (auto* animator = segment->GetComponentInChildren<engine::Animator>(true)) wall->_wallParts.push_back(animator);
    }
    return wall;
}

}  // namespace

Walls BuildWalls(engine::Transform* root) {
    return {BuildWall(root, "Wall Player", layout::kPlayerWallZ), BuildWall(root, "Wall Enemy", layout::kEnemyWallZ)};
}

}  // namespace gumbrawl
