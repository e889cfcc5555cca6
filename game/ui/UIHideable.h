#pragma once
// Base of panels shown and hidden with a fade. Each keeps one reusable hide
// animation (start = fully shown, end = fully hidden): hiding plays it
// forwards, showing backwards, and a change of mind mid-way reverses it from
// where it stands. Registers with the GlobalUIManager on its first frame.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"
#include "game/ui/UIHideSequence.h"
#include "game/ui/UIHideType.h"

namespace gumbrawl {

class UIHideable : public engine::Behaviour {
public:
    UIHideable();
    float transitionTime = 1.0f;
    bool expectedState = false;
    bool isInit = false;

    bool IsActive() const;
    bool IsInit() const { return isInit; }
    virtual UIHideType GetTypeHidable() { return UIHideType::Unknown; }
    // Completes when the transition is over (at once when nothing changes).
    virtual engine::Task<> Show(bool state, bool forced);

    // The hide animation (made by Init); none before.
    const std::shared_ptr<UIHideSequence>& disappearSequence() const { return _disappearSequence; }

protected:
    void Start() override;
    virtual void Init();
    void OnDestroy() override;
    std::shared_ptr<UIHideSequence> NewSequence();

    std::shared_ptr<UIHideSequence> _disappearSequence;

private:
    // The hide animation, made with the panel (panels built ahead of play
    // then start without allocating); NewSequence hands it out once.
    std::shared_ptr<UIHideSequence> _madeAhead;
    friend class UIHidableContainerStatic;  // initialises its items first
};

}  // namespace gumbrawl
