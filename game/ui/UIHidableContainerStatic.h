#pragma once
// A panel that hides and shows a fixed list of other panels together: its
// hide animation drives theirs from time 0.
#include <vector>

#include "game/ui/UIHideable.h"

namespace gumbrawl {

class UIHidableContainerStatic : public UIHideable {
public:
    std::vector<engine::Ref<UIHideable>> _items;
    const std::vector<engine::Ref<UIHideable>>& Items() const { return _items; }
    UIHideType GetTypeHidable() override { return UIHideType::Container; }

protected:
    void Init() override;
};

}  // namespace gumbrawl
