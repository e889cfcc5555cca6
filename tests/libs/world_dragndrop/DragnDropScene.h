#pragma once
// A small board for drag-and-drop tests: a camera looking straight down, a
// ground drag surface (layer 8), cells (layer 9) under the handler's object
// and draggable pieces (layer 9). Pointer events carry screen points that the
// real camera projects from world points.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "libs/world_dragndrop/WorldDragnDropHandler.h"
#include "tests/support/TestWorld.h"

namespace dragndrop_test {

using namespace engine;
using namespace Tovik::WorldDragndrop;

constexpr int kSurfaceLayer = 8;
constexpr int kObjectsLayer = 9;

class DragnDropScene : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
    Camera* camera = nullptr;
    WorldDragnDropHandler* handler = nullptr;
    GameObject* board = nullptr;

    void SetUp() override {
        GameObject* cam = GameObject::Create("camera");
        cam->transform()->SetPosition({0, 30, 0});
        cam->transform()->LookAt({0, 0, 0}, {0, 0, 1});
        camera = cam->AddComponent<Camera>();
        GameObject* ground = GameObject::Create("ground");
        ground->SetLayer(kSurfaceLayer);
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        GameObject* input = GameObject::Create("input");
        board = GameObject::Create("board", input->transform());
        handler = input->AddComponent<WorldDragnDropHandler>();
        handler->_settings =
            DragnDropSettings(1u << kSurfaceLayer, 1u << kObjectsLayer, QueryTriggerInteraction::Collide);
    }

    // A cell: a thin 1.8 x 1.8 box on the ground.
    template <class T = WorldDroppable> T* Cell(const char* name, glm::vec3 at, bool trigger = false) {
        GameObject* go = GameObject::Create(name, board->transform());
        go->SetLayer(kObjectsLayer);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({1.8f, 0.2f, 1.8f});
        box->SetIsTrigger(trigger);
        return go->AddComponent<T>();
    }
    // A unit cube piece, not yet registered.
    template <class T = WorldDraggable> T* Piece(const char* name, glm::vec3 at) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(kObjectsLayer);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>();
        return go->AddComponent<T>();
    }

    glm::vec2 ScreenOf(glm::vec3 world) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    PointerEventData At(glm::vec3 world) const {
        PointerEventData e;
        e.pointerCurrentRaycast.screenPosition = ScreenOf(world);
        e.position = e.pointerCurrentRaycast.screenPosition;
        return e;
    }
    void Down(glm::vec3 world) {
        auto e = At(world);
        handler->OnPointerDown(e);
    }
    void Move(glm::vec3 world) {
        auto e = At(world);
        handler->OnDrag(e);
    }
    void Up(glm::vec3 world) {
        auto e = At(world);
        handler->OnPointerUp(e);
    }
    // Press on `from`, drag to `to` over a few frames, release there.
    void DragAndDrop(glm::vec3 from, glm::vec3 to) {
        Down(from);
        tw.Step();
        for (int i = 1; i <= 4; ++i) {
            Move(from + (to - from) * (float(i) / 4.0f));
            tw.Step();
        }
        Up(to);
        tw.Step();
    }
};

inline void ExpectAt(const Component* c, glm::vec3 p) {
    const glm::vec3 q = c->transform()->position();
    EXPECT_NEAR(q.x, p.x, 1e-3f);
    EXPECT_NEAR(q.y, p.y, 1e-3f);
    EXPECT_NEAR(q.z, p.z, 1e-3f);
}

}  // namespace dragndrop_test
