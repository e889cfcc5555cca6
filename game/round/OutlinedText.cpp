/*
 * Builds a rim out of extra Text objects placed beside the label under the same parent, and keeps
 * them matched to it. Add creates them and runs Follow once, so the rim is right before its first
 * LateUpdate. Follow only reads the label, so it can be repeated freely after the label changes.
 */
#include "game/round/OutlinedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace gumbrawl {

namespace {
// The eight ways round, as unit steps (corners a little in, so the rim is even).
constexpr float kDiag = 0.72f;
// A diagonal step is about 1.02 long (0.72 times the root of 2), close to the straight steps' 1.
constexpr glm::vec2 kSteps[OutlinedText::kCopies] = {
    {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {kDiag, kDiag}, {-kDiag, kDiag}, {kDiag, -kDiag}, {-kDiag, -kDiag}};
}  // namespace

OutlinedText* OutlinedText::Add(engine::Text* label, const glm::vec4& color, float width) {
    if (!label) return nullptr;
    engine::Transform* parent = label->transform()->parent();
    if (!parent) return nullptr;
    auto* rim = label->gameObject()->AddComponent<OutlinedText>();
    rim->label = label;
    rim->color = color;
    rim->width = width;
    const int at = label->transform()->GetSiblingIndex();
    for (size_t i = 0; i < kCopies; ++i) {
        auto* go = engine::GameObject::Create<engine::RectTransform>(label->gameObject()->name() + " Rim", parent);
        // Each insertion pushes the label back by one: from index 2, the copies take 2 to 9 and
        // the label ends at 10.
        go->transform()->SetSiblingIndex(at + int(i));  // before the label: drawn under it
        rim->_copies[i] = go->AddComponent<engine::Text>();
    }
    rim->Follow();
    return rim;
}

void OutlinedText::Follow() {
    const engine::Text* face = label.Get();
    if (!face) return;
    const auto* faceRect = face->gameObject()->transformAs<engine::RectTransform>();
    for (size_t i = 0; i < kCopies; ++i) {
        engine::Text* copy = _copies[i].Get();
        if (!copy) continue;
        if (copy->text != face->text) copy->text = face->text;
        copy->fontSize = face->fontSize;
        copy->bold = face->bold;
        copy->alignment = face->alignment;
        copy->wrap = face->wrap;
        copy->lineSpacing = face->lineSpacing;
        // The label's alpha scales the rim's, so both fade together: 0.95 at half fade gives
        // 0.475.
        copy->color = {color.r, color.g, color.b, color.a * face->color.a * face->tint.a};
        auto* rt = copy->gameObject()->transformAs<engine::RectTransform>();
        if (rt && faceRect) {
            rt->anchorMin = faceRect->anchorMin;
            rt->anchorMax = faceRect->anchorMax;
            rt->pivot = faceRect->pivot;
            rt->sizeDelta = faceRect->sizeDelta;
            rt->anchoredPosition = faceRect->anchoredPosition + kSteps[i] * width;
        }
    }
}

}  // namespace gumbrawl
