#pragma once
// The save notice's strip at the top of the window, over every other canvas.
namespace engine {
class Transform;
}

namespace gumbrawl {

class SaveNotice;
SaveNotice* BuildSaveNotice(engine::Transform* uiRoot);

}  // namespace gumbrawl
