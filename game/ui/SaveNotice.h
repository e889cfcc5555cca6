#pragma once
// A small notice at the top of the window for what the player must know about
// the save and would otherwise find only in the log: that progress is not
// being saved (shown for as long as that lasts), and that the save was
// repaired, restored from its backup or moved aside at start (shown a while).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/SaveController.h"

namespace gumbrawl {

class SaveNotice : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;  // shown while there is something to say
    engine::Ref<engine::Text> text;
    float loadNoticeSeconds = 8.0f;  // real time

    // The words for a problem that stops saves; empty for none.
    static std::string SaveProblemText(SaveController::SaveProblem problem);
    // The words for what the start did with the save; empty when it loaded cleanly.
    static std::string LoadText(SaveController::LoadOutcome outcome, bool repaired);
    // What the notice says now; empty while it is hidden.
    const std::string& Shown() const { return _shown; }

protected:
    void Update() override;

private:
    void Show(const std::string& message);
    std::string _loadText;
    float _loadTextLeft = 0.0f;
    bool _loadTextTaken = false;
    std::string _shown;
};

}  // namespace gumbrawl
