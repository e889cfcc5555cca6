#include "game/ui/UIHideable.h"

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ui/GlobalUIManager.h"

namespace gumbrawl {

bool UIHideable::IsActive() const { return gameObject()->activeSelf(); }

UIHideable::UIHideable() : _madeAhead(std::make_shared<UIHideSequence>()) {
    _madeAhead->ReserveTracks(4);  // a label's plate and digit, with room to spare
}

// The first call adopts the ready-made sequence and leaves _madeAhead null, so later calls create
// a new one.
std::shared_ptr<UIHideSequence> UIHideable::NewSequence() {
    auto& runner = engine::World::Current().Service<UIHideSequenceRunner>();
    if (!_madeAhead) return runner.Create();
    runner.Adopt(_madeAhead);
    return std::move(_madeAhead);
}

void UIHideable::Start() {
    // A Show before the first frame already set the wanted state; keep it.
    if (!isInit) expectedState = IsActive();
    Init();
    if (auto* manager = GlobalUIManager::Instance()) manager->RegisterHidable(this);
}

void UIHideable::Init() {
    if (isInit) return;
    // No fade of its own: an empty animation makes its transitions instant.
    _disappearSequence = NewSequence();
    isInit = true;
}

void UIHideable::OnDestroy() {
    // A killed sequence satisfies the wait conditions in Show, so pending transitions end instead
    // of waiting forever.
    if (_disappearSequence) _disappearSequence->Kill();
    if (auto* manager = GlobalUIManager::Instance()) manager->UnRegisterHidable(this);
}

engine::Task<> UIHideable::Show(bool state, bool forced) {
    if (isInit && state == expectedState) co_return;
    if (!isInit) Init();
    expectedState = state;
    std::shared_ptr<UIHideSequence> seq = _disappearSequence;
    engine::Ref<engine::GameObject> go(gameObject());
    if (forced) {
        if (state) {
            go->SetActive(true);
            if (seq) seq->Rewind();
        } else {
            if (seq) seq->GotoEnd();
            go->SetActive(false);
        }
        co_return;
    }
    if (!seq) co_return;
    seq->timeScale = transitionTime > 0 ? 1.0f / transitionTime : 1e9f;
    // `seq` lives in this frame until the wait is over; a bare pointer keeps
    // the predicate within std::function's own room (no allocation a fade).
    const UIHideSequence* shown = seq.get();
    if (!state) {
        if (seq->isPlaying()) seq->Flip();
        else seq->PlayForward();
        auto atEnd = [shown] { return shown->isKilled() || (shown->isAtEnd() && !shown->isPlaying()); };
        co_await engine::WaitUntil(atEnd);
        if (go) go->SetActive(false);
    } else {
        go->SetActive(true);
        if (seq->isPlaying()) seq->Flip();
        else {
            seq->GotoEnd();
            seq->PlayBackwards();
        }
        auto atStart = [shown] { return shown->isKilled() || (shown->isAtStart() && !shown->isPlaying()); };
        co_await engine::WaitUntil(atStart);
    }
}

}  // namespace gumbrawl
