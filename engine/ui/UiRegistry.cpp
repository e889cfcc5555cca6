/*
 * Walk() hands the enabled graphics of the active root canvases to a visitor in painting order:
 * lower sortOrder first, and a parent before its children. WalkObject() computes rectangles
 * downwards in canvas units, each from its parent's, and scales them to pixels for the visit. The
 * clip is passed by value, so a mask reaches its own object and those below it but not its
 * siblings.
 */
#include "engine/ui/UiRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiRegistry::UiRegistry(World& world) {
    // Any world with a canvas gets pointer routing; drawing is the window's
    // (WindowBackend::Attach sets up the renderers).
    world.Service<EventSystem>();
}

void UiRegistry::Register(Canvas* canvas) {
    for (const auto& c : _canvases)
        if (c.Get() == canvas) return;
    _canvases.emplace_back(canvas);
}

// Entries whose canvas is gone are dropped along the way.
void UiRegistry::Unregister(Canvas* canvas) {
    std::erase_if(_canvases, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

void UiRegistry::Walk(const std::function<void(const UiVisit&)>& visit) {
    // Dead entries must go first, as the loop below uses each canvas without a check.
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    // The root list of each walk depth is kept (a visit may walk again), so a
    // frame's walks allocate nothing.
    const size_t depth = _walkDepth;
    if (_roots.size() <= depth) _roots.resize(depth + 1);
    std::vector<Canvas*>& roots = _roots[depth];
    roots.clear();
    for (const auto& c : _canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c.Get());
    // Insertion sort: stable, and few canvases.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && roots[j]->sortOrder < roots[j - 1]->sortOrder; --j)
            std::swap(roots[j], roots[j - 1]);
    ++_walkDepth;
    // The destructor restores the depth even if a visit throws.
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{_walkDepth};
    // The list is looked up by index each time: a visit that walks again may grow _roots, which
    // would leave the roots reference dangling.
    for (size_t i = 0; i < _roots[depth].size(); ++i) {
        Canvas* c = _roots[depth][i];
        if (!c->gameObject()->transformAs<RectTransform>()) continue;
        WalkObject(c->gameObject(), UiRect{{0, 0}, c->canvasSize()}, false, {}, c->scaleFactor(), visit);
    }
}

void UiRegistry::WalkObject(GameObject* go, const UiRect& rect, bool clipped, UiRect clip, float scale,
                            const std::function<void(const UiVisit&)>& visit) {
    const UiRect screen = rect.Scaled(scale);
    // One pass over the components: a mask clips its own object's graphics too.
    Graphic* graphics[8];
    // The first eight graphics stay on the stack, so the vector allocates only for an object with
    // more.
    size_t count = 0;
    std::vector<Graphic*> more;
    // Graphics are gathered here and visited afterwards because a mask may come later in the
    // component list than the graphics it clips.
    for (const auto& comp : go->components()) {
        Component* c = comp.get();
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            if (!g->enabled()) continue;
            if (count < 8) graphics[count++] = g;
            else more.push_back(g);
        } else if (auto* mask = dynamic_cast<RectMask*>(c); mask && mask->enabled()) {
            // Nested masks can only narrow the clip: 0 to 100 and 50 to 200 leave 50 to 100.
            clip = clipped ? clip.Intersect(screen) : screen;
            clipped = true;
        }
    }
    for (size_t i = 0; i < count; ++i) visit(UiVisit{graphics[i], screen, clipped, clip, scale});
    for (Graphic* g : more) visit(UiVisit{g, screen, clipped, clip, scale});
    for (const auto& child : go->children()) {
        // Skipping a child skips everything below it too.
        if (!child->activeSelf() || child->destroying()) continue;
        auto* rt = child->transformAs<RectTransform>();
        if (!rt) continue;
        // The parent's rectangle is already at hand, so ComputeRect() avoids the climb to the root
        // that rect() would make for each object.
        WalkObject(child.get(), rt->ComputeRect(rect), clipped, clip, scale, visit);
    }
}

}  // namespace engine
