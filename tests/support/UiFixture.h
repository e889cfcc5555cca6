#pragma once
// Small builders for UI tests: a canvas at a window size and rectangles with
// images, buttons and handlers placed in canvas units.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace ui_fixture {

inline engine::RectTransform* MakeCanvas(testing_support::TestWorld& tw, int w, int h, int sortOrder = 0) {
    tw.world().SetScreenSize(w, h);
    auto* go = engine::GameObject::Create<engine::RectTransform>("Canvas");
    go->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
    return go->transformAs<engine::RectTransform>();
}

// A rectangle anchored at the parent's bottom-left corner: position and size in canvas units.
inline engine::RectTransform* MakeRect(engine::Transform* parent, const std::string& name, glm::vec2 pos,
                                       glm::vec2 size) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
    auto* rt = go->transformAs<engine::RectTransform>();
    rt->SetAnchor({0, 0});
    rt->pivot = {0, 0};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

inline engine::Image* MakeImage(engine::Transform* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    return MakeRect(parent, name, pos, size)->gameObject()->AddComponent<engine::Image>();
}

inline engine::Button* MakeButton(engine::Transform* parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                                  int* clicks) {
    auto* img = MakeImage(parent, name, pos, size);
    auto* b = img->gameObject()->AddComponent<engine::Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

}  // namespace ui_fixture
