#include "game/ui/UIHidableContainerStatic.h"

namespace gumbrawl {

void UIHidableContainerStatic::Init() {
    if (isInit) return;
    _disappearSequence = NewSequence();
    for (auto& item : _items) {
        if (!item) continue;
        // An item that has not had its first frame yet has no animation: make it now.
        if (!item->isInit) item->Init();
        _disappearSequence->AddNested(item->_disappearSequence);
    }
    if (_items.empty()) _disappearSequence->AddInterval(0.0f);
    _disappearSequence->Rewind();
    isInit = true;
}

}  // namespace gumbrawl
