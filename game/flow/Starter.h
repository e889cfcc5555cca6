#pragma once
// Starts the game on the boot scene's first frame: straight into a level
// when the editor asks for it, otherwise into the main menu.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"

namespace gumbrawl {

struct LevelData;

class Starter : public engine::Behaviour {
public:
    bool isOverloadedStart = false;
    std::shared_ptr<const LevelData> level;
    bool isEditorOnly = false;

    // Fire-and-forget start into the main menu.
    void StandartGameStart();

    // Whether the game runs inside the authoring tools; never in this runtime.
    static bool& RunsInEditor();

protected:
    void Start() override;

private:
    engine::Task<> StandartGameStartAsync();
};

}  // namespace gumbrawl
