#pragma once
// Offsets of named bones written by clips: position added to the rest
// position, rotation applied after the rest rotation, scale multiplying the
// rest scale. An Animator owns its poses; clips only fill them in.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BoneOffset {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    // Blend from a towards b by w in [0, 1].
    static BoneOffset Lerp(const BoneOffset& a, const BoneOffset& b, float w);
};

// The names of the bones an Animator has seen, by index (shared by its poses).
class BoneTable {
public:
    int IndexOf(std::string_view name);  // adds unknown names
    int size() const { return int(_names.size()); }
    const std::string& name(int i) const { return _names[size_t(i)]; }

private:
    std::vector<std::string> _names;
};

class AnimationPose {
public:
    explicit AnimationPose(BoneTable& table) : _table(&table) {}

    // The offset of a bone, marked as written by this pose.
    BoneOffset& Bone(std::string_view name);
    void SetPosition(std::string_view bone, const glm::vec3& p) { Bone(bone).position = p; }
    void SetRotation(std::string_view bone, const glm::quat& r) { Bone(bone).rotation = r; }
    void SetEuler(std::string_view bone, const glm::vec3& degrees);
    void SetScale(std::string_view bone, const glm::vec3& s) { Bone(bone).scale = s; }

    // Read access (identity for bones this pose did not write).
    bool Written(int index) const { return index < int(_written.size()) && _written[size_t(index)]; }
    BoneOffset Get(int index) const { return Written(index) ? _offsets[size_t(index)] : BoneOffset{}; }
    BoneOffset Get(std::string_view name) const;

    void Clear();
    // Moves this pose towards `other` by w: bones written by either take part.
    void BlendTowards(const AnimationPose& other, float w);

    // Makes room for every bone the table knows, so later writes allocate nothing.
    void Reserve() {
        if (_table->size() > 0) Ensure(_table->size() - 1);
    }

private:
    void Ensure(int index);
    BoneTable* _table;
    std::vector<BoneOffset> _offsets;
    std::vector<unsigned char> _written;
};

}  // namespace engine
