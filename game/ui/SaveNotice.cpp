/*
 * Chooses one message each frame and shows it on a small panel. A current save problem outranks
 * the message about the load, which is taken once, on the first Update that finds a
 * SaveController. Messages stay in English until Show translates them, and an empty string means
 * there is nothing to say.
 */
#include "game/ui/SaveNotice.h"

#include "engine/core/Time.h"
#include "game/core/Texts.h"

namespace gumbrawl {

std::string SaveNotice::SaveProblemText(SaveController::SaveProblem problem) {
    switch (problem) {
        case SaveController::SaveProblem::NoDataFolder: return "Progress is not saved: the data folder cannot be used";
        case SaveController::SaveProblem::OtherCopy: return "Progress is not saved: the game is open twice";
        case SaveController::SaveProblem::WriteFailed: return "Progress could not be saved: trying again";
        case SaveController::SaveProblem::None: break;
    }
    return "";
}

// `repaired` counts only for LoadedMain; the other outcomes have their own words or none.
std::string SaveNotice::LoadText(SaveController::LoadOutcome outcome, bool repaired) {
    switch (outcome) {
        case SaveController::LoadOutcome::RestoredFromBackup: return "The save was damaged: restored from its backup";
        case SaveController::LoadOutcome::NewGameAfterCorruption:
            return "The save was damaged and is kept aside: new game";
        case SaveController::LoadOutcome::LoadedMain: return repaired ? "The save had errors and was repaired" : "";
        default: return "";
    }
}

void SaveNotice::Update() {
    const SaveController* saves = SaveController::Instance();
    if (!saves) return;
    if (!_loadTextTaken) {  // the save was read before the first frame
        _loadTextTaken = true;
        _loadText = LoadText(saves->LastLoadOutcome(), saves->LastLoadRepaired());
        _loadTextLeft = loadNoticeSeconds;
    }
    // The countdown also runs while a problem is displayed, so a problem covering the first 8
    // seconds uses up the load message unseen.
    if (_loadTextLeft > 0.0f) _loadTextLeft -= engine::Time::unscaledDeltaTime();
    const std::string problem = SaveProblemText(saves->CurrentSaveProblem());
    Show(!problem.empty() ? problem : _loadTextLeft > 0.0f ? _loadText : std::string());
}

void SaveNotice::Show(const std::string& message) {
    // `_shown` starts empty, so a first empty message returns here and leaves the panel in the
    // state it was built in.
    if (message == _shown) return;
    _shown = message;
    if (engine::Text* label = text.Get()) label->text = Tr(message);
    if (engine::GameObject* go = panel.Get()) go->SetActive(!message.empty());
}

}  // namespace gumbrawl
