/*
 * Stores and blends sparse bone offsets, indexed through a name table that poses share. Writing
 * through Bone flags the index, and reads, blends and Clear go by these flags, so an unwritten
 * bone counts as identity.
 */
#include "engine/anim/AnimationPose.h"

#include <algorithm>

namespace engine {

BoneOffset BoneOffset::Lerp(const BoneOffset& a, const BoneOffset& b, float w) {
    if (w <= 0) return a;
    if (w >= 1) return b;
    BoneOffset r;
    r.position = glm::mix(a.position, b.position, w);
    r.rotation = glm::slerp(a.rotation, b.rotation, w);
    r.scale = glm::mix(a.scale, b.scale, w);
    return r;
}

int BoneTable::IndexOf(std::string_view name) {
    for (size_t i = 0; i < _names.size(); ++i)
        if (_names[i] == name) return int(i);
    // Names are only appended, so an index once handed out stays good for the poses sharing the
    // table.
    _names.emplace_back(name);
    return int(_names.size()) - 1;
}

void AnimationPose::Ensure(int index) {
    if (index >= int(_offsets.size())) {
        // Grow to the whole table at once: a pose learns its bones one by one.
        const size_t size = size_t(std::max(index + 1, _table->size()));
        _offsets.resize(size);
        _written.resize(size, 0);
    }
}

BoneOffset& AnimationPose::Bone(std::string_view name) {
    const int i = _table->IndexOf(name);
    Ensure(i);
    // Clear leaves old offsets behind, so the first write after it must start again from identity.
    if (!_written[size_t(i)]) {
        _offsets[size_t(i)] = BoneOffset{};
        _written[size_t(i)] = 1;
    }
    return _offsets[size_t(i)];
}

void AnimationPose::SetEuler(std::string_view bone, const glm::vec3& degrees) {
    Bone(bone).rotation = glm::quat(glm::radians(degrees));
}

BoneOffset AnimationPose::Get(std::string_view name) const {
    for (int i = 0; i < _table->size(); ++i)
        if (_table->name(i) == name) return Get(i);
    return BoneOffset{};
}

void AnimationPose::Clear() { std::fill(_written.begin(), _written.end(), 0); }

// A bone that one side lacks blends with identity: position 2 here, none there, w 0.25 gives 1.5.
void AnimationPose::BlendTowards(const AnimationPose& other, float w) {
    const int n = int(std::max(_written.size(), other._written.size()));
    // With both poses empty n is 0, and Ensure(-1) does nothing.
    Ensure(n - 1);
    for (int i = 0; i < n; ++i) {
        const bool mine = Written(i), theirs = other.Written(i);
        if (!mine && !theirs) continue;
        _offsets[size_t(i)] = BoneOffset::Lerp(Get(i), other.Get(i), w);
        _written[size_t(i)] = 1;
    }
}

}  // namespace engine
