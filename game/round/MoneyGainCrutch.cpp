/*
 * Builds one paused tween sequence from the label's rest position and its graphics' colours, then
 * rewinds and replays it for each amount. The text and number overloads of Show end in Show(bool),
 * which restores the rest state through ResetSeq before playing. Init captures that rest state and
 * bakes offset and duration into the tweens, so later changes to those two need Init(true).
 */
#include "game/round/MoneyGainCrutch.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace gumbrawl {

void MoneyGainCrutch::Start() {
    if (!isInited) Init(false);
    gameObject()->SetActive(false);
}

void MoneyGainCrutch::OnDestroy() { disappearance.Kill(); }

void MoneyGainCrutch::Init(bool isForced) {
    if (isInited && !isForced) return;
    if (isInited) {
        // Rebuilding: put things back first so the new tweens start from rest.
        ResetSeq();
        disappearance.Kill();
    }
    rectTransform = gameObject()->transformAs<engine::RectTransform>();
    engine::RectTransform* rt = rectTransform.Get();
    if (rt) startPosition = rt->anchoredPosition;

    disappearance = engine::NewSequence();
    // Auto-kill is off so that a finished sequence survives to be rewound and played again.
    disappearance.SetAutoKill(false).SetUnscaled(true);
    if (rt)
        disappearance.Insert(
            0.0f, engine::TweenAnchoredPosition(
                      rt, [rt] { return rt->anchoredPosition; }, [rt](glm::vec2 p) { rt->anchoredPosition = p; },
                      startPosition + offset, duration));

    childGraphics.clear();
    startColor.clear();
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) {
        childGraphics.emplace_back(g);
        // Entry i of startColor belongs to entry i of childGraphics; ResetSeq relies on the two
        // lists staying in step.
        startColor.push_back(g->color);
        disappearance.Insert(
            0.0f, engine::TweenAlpha(
                      g, [g] { return g->color; }, [g](const glm::vec4& c) { g->color = c; }, 0.0f, duration));
    }
    disappearance.Pause();
    isInited = true;
}

void MoneyGainCrutch::SetText(std::string value) {
    if (UITextInside* t = Text.Get()) t->SetText(std::move(value));
}

void MoneyGainCrutch::Show(bool state) {
    if (!state) {
        gameObject()->SetActive(false);
        return;
    }
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    // Show may come before the first frame, so the sequence is built here if Start has not done
    // it.
    if (!isInited) Init(false);
    ResetSeq();
    disappearance.Play();
}

void MoneyGainCrutch::Show(const std::string& value) {
    SetText(value);
    Show(true);
}

// The plus sign is put in front of the decimal text, so 25 is shown as "+25".
void MoneyGainCrutch::Show(int value) { Show(std::string(1, '+').append(std::to_string(value))); }

void MoneyGainCrutch::ResetSeq() {
    if (engine::RectTransform* rt = rectTransform.Get()) rt->anchoredPosition = startPosition;
    for (size_t i = 0; i < childGraphics.size() && i < startColor.size(); ++i)
        if (engine::Graphic* g = childGraphics[i].Get()) g->color = startColor[i];
    disappearance.Rewind();
}

}  // namespace gumbrawl
