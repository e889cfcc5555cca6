/*
 * These helpers create an object with a RectTransform, place it and add the wanted component.
 * CreateButton() builds on the others: a placed rectangle, a panel and a button on the same
 * object, and the label as a stretched child.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

Canvas* CreateCanvas(const std::string& name, int sortOrder, Transform* parent) {
    auto* go = GameObject::Create<RectTransform>(name, parent);
    auto* c = go->AddComponent<Canvas>();
    c->sortOrder = sortOrder;
    return c;
}

RectTransform* CreateRect(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size) {
    auto* rt = GameObject::Create<RectTransform>(name, parent)->transformAs<RectTransform>();
    rt->SetAnchor(anchor);
    // With the pivot on the anchor, position is an inset from that point: anchor (1, 1) and
    // position (-20, -20) put the top-right corner 20 inside the parent's.
    rt->pivot = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

RectTransform* CreateStretched(Transform* parent, const std::string& name, float inset) {
    auto* rt = GameObject::Create<RectTransform>(name, parent)->transformAs<RectTransform>();
    rt->Stretch();
    // The pivot stays at its default centre, so the loss is shared by both sides: an inset of 10
    // in a parent 200 wide leaves 180.
    rt->sizeDelta = {-2 * inset, -2 * inset};
    return rt;
}

Image* CreatePanel(RectTransform* rect, const glm::vec4& color, float cornerRadius) {
    auto* img = rect->gameObject()->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = cornerRadius;
    return img;
}

Text* CreateLabel(Transform* parent, const std::string& text, float fontSize, const glm::vec4& color,
                  TextAnchor alignment) {
    auto* t = CreateStretched(parent, "Label")->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    return t;
}

Button* CreateButton(Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                     const std::string& label, std::function<void()> onClick, const glm::vec4& color) {
    RectTransform* rt = CreateRect(parent, name, anchor, position, size);
    // The radius follows the shorter side, so a 300 by 80 button gets 20. The panel goes on first,
    // so the object has a graphic before the button is added.
    CreatePanel(rt, color, std::min(size.x, size.y) * 0.25f);
    auto* b = rt->gameObject()->AddComponent<Button>();
    if (onClick) b->onClick.AddListener(std::move(onClick));
    if (!label.empty()) CreateLabel(rt, label, size.y * 0.45f)->bold = true;
    return b;
}

}  // namespace engine::ui
