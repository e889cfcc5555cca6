/*
 * Drives the animators of a wall's segments, all together or one after another. Start sorts the
 * segments along the wall, so neighbouring indices are neighbouring pieces, and the travelling hit
 * relies on that: it strikes the nearest segment, then runs one tween sequence towards each end.
 * The sequences are kept in a list so that OnDestroy can kill them, since their callbacks hold a
 * plain pointer to this component.
 */
#include "game/round/board/WallAnimatorController.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace gumbrawl {

void WallAnimatorController::Start() { SortParts(); }

void WallAnimatorController::OnDestroy() {
    for (engine::Sequence& seq : _travelling) seq.Kill();
    _travelling.clear();
}

void WallAnimatorController::SortParts() {
    const glm::vec3 origin = transform()->position();
    const glm::vec3 right = transform()->right();
    auto offset = [&](const engine::Ref<engine::Animator>& part) {
        engine::Animator* a = part.Get();
        // A segment that no longer exists gets the largest offset and so ends up behind all live
        // ones.
        return a ? glm::dot(a->transform()->position() - origin, right) : std::numeric_limits<float>::max();
    };
    std::stable_sort(_wallParts.begin(), _wallParts.end(),
                     [&](const auto& a, const auto& b) { return offset(a) < offset(b); });
}

void WallAnimatorController::TakeAHit() {
    for (auto& part : _wallParts)
        if (auto* animator = part.Get()) animator->SetTrigger(_strHit);
}

void WallAnimatorController::SetBroken(bool state) {
    for (auto& part : _wallParts)
        if (auto* animator = part.Get()) animator->SetBool(_strDestroyed, state);
}

void WallAnimatorController::HitPart(size_t index) {
    engine::Animator* animator = index < _wallParts.size() ? _wallParts[index].Get() : nullptr;
    if (!animator)
        throw std::runtime_error("WallAnimatorController: wall segment " + std::to_string(index) + " is gone");
    animator->SetTrigger(_strHit);
}

void WallAnimatorController::TakeAHit(const glm::vec3& position, float propagationDelay) {
    if (_wallParts.empty()) return;
    // When no segment is alive this stays 0, and HitPart then throws.
    size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < _wallParts.size(); ++i) {
        engine::Animator* a = _wallParts[i].Get();
        if (!a) continue;
        const glm::vec3 d = a->transform()->position() - position;
        const float distance = glm::dot(d, d);
        if (distance < best) best = distance, nearest = i;
    }
    HitPart(nearest);

    // Each side's sequence dies with the first segment that fails.
    std::erase_if(_travelling, [](const engine::Sequence& seq) { return !seq.IsValid(); });
    // With five segments and the hit on index 1, the left run covers index 0 after one delay, and
    // the right run covers 2, 3 and 4 after one, two and three delays.
    auto spread = [this, propagationDelay](size_t from, int step, size_t count) {
        // The callbacks need a handle to their own sequence before it is complete, so they share
        // this one, which is filled in after the loop.
        auto self = std::make_shared<engine::Sequence>();
        engine::Sequence seq = engine::NewSequence();
        for (size_t k = 1; k <= count; ++k) {
            // A negative step wraps around as unsigned, and the addition wraps it back: from 3
            // with k = 2 gives 1.
            const size_t index = from + static_cast<size_t>(step * static_cast<int>(k));
            seq.AppendInterval(propagationDelay);
            seq.AppendCallback([this, index, self] {
                try {
                    HitPart(index);
                } catch (...) {
                    self->Kill();
                    throw;
                }
            });
        }
        *self = seq;
        _travelling.push_back(seq);
    };
    if (nearest > 0) spread(nearest, -1, nearest);
    if (nearest + 1 < _wallParts.size()) spread(nearest, +1, _wallParts.size() - 1 - nearest);
}

void WallAnimatorController::TestHit() {
    if (engine::Transform* source = testHitSource.Get()) TakeAHit(source->position(), testPropagationDelay);
}

}  // namespace gumbrawl
