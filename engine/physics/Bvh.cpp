#include "engine/physics/Bvh.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace engine {

namespace {
constexpr int kLeafSize = 2;
constexpr int kMaxDepth = 28;  // the traversal stack holds two entries per level
}  // namespace

void Bvh::Build(const std::vector<Bounds>& leaves, const std::vector<uint32_t>& layers) {
    _nodes.clear();
    // Room in steps of powers of two (from a busy round's worth): a world
    // whose collider count creeps up rebuilds without reallocating each time.
    const size_t room = std::max<size_t>(256, std::bit_ceil(leaves.size()));
    _order.reserve(room);
    _nodes.reserve(room * 2);
    _order.resize(leaves.size());
    std::iota(_order.begin(), _order.end(), 0);
    _refits = 0;
    if (leaves.empty()) return;
    _nodes.emplace_back();
    BuildNode(leaves, 0, 0, static_cast<int>(leaves.size()), 0);
    RefitLayers(layers);
}

// Fills node `index` for the leaves in [begin, end): a leaf when few remain,
// else split at the median of the widest centroid axis. Children always get
// higher indices than their parent, which Refit relies on.
void Bvh::BuildNode(const std::vector<Bounds>& leaves, int index, int begin, int end, int depth) {
    glm::vec3 mn(1e30f), mx(-1e30f), cmn(1e30f), cmx(-1e30f);
    for (int i = begin; i < end; ++i) {
        const Bounds& b = leaves[static_cast<size_t>(_order[static_cast<size_t>(i)])];
        mn = glm::min(mn, b.min());
        mx = glm::max(mx, b.max());
        cmn = glm::min(cmn, b.center);
        cmx = glm::max(cmx, b.center);
    }
    _nodes[static_cast<size_t>(index)].mn = mn;
    _nodes[static_cast<size_t>(index)].mx = mx;
    if (end - begin <= kLeafSize || depth >= kMaxDepth) {
        _nodes[static_cast<size_t>(index)].first = begin;
        _nodes[static_cast<size_t>(index)].count = end - begin;
        return;
    }
    const glm::vec3 spread = cmx - cmn;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const int mid = (begin + end) / 2;
    std::nth_element(_order.begin() + begin, _order.begin() + mid, _order.begin() + end, [&](int a, int b) {
        return leaves[static_cast<size_t>(a)].center[axis] < leaves[static_cast<size_t>(b)].center[axis];
    });
    const int left = static_cast<int>(_nodes.size());
    _nodes[static_cast<size_t>(index)].first = left;
    _nodes[static_cast<size_t>(index)].count = 0;
    _nodes.emplace_back();
    _nodes.emplace_back();
    BuildNode(leaves, left, begin, mid, depth + 1);
    BuildNode(leaves, left + 1, mid, end, depth + 1);
}

void Bvh::RefitLayers(const std::vector<uint32_t>& layers) {
    // Children have higher indices than their parent: one backward pass.
    for (size_t i = _nodes.size(); i-- > 0;) {
        Node& n = _nodes[i];
        uint32_t bits = 0;
        if (n.count > 0) {
            for (int k = 0; k < n.count; ++k)
                bits |= layers[static_cast<size_t>(_order[static_cast<size_t>(n.first + k)])];
        } else {
            bits = _nodes[static_cast<size_t>(n.first)].layers | _nodes[static_cast<size_t>(n.first + 1)].layers;
        }
        n.layers = bits;
    }
}

void Bvh::Refit(const std::vector<Bounds>& leaves, const std::vector<uint32_t>& layers) {
    ++_refits;
    RefitLayers(layers);
    for (size_t i = _nodes.size(); i-- > 0;) {
        Node& n = _nodes[i];
        if (n.count > 0) {
            glm::vec3 mn(1e30f), mx(-1e30f);
            for (int k = 0; k < n.count; ++k) {
                const Bounds& b = leaves[static_cast<size_t>(_order[static_cast<size_t>(n.first + k)])];
                mn = glm::min(mn, b.min());
                mx = glm::max(mx, b.max());
            }
            n.mn = mn;
            n.mx = mx;
        } else {
            const Node& l = _nodes[static_cast<size_t>(n.first)];
            const Node& r = _nodes[static_cast<size_t>(n.first + 1)];
            n.mn = glm::min(l.mn, r.mn);
            n.mx = glm::max(l.mx, r.mx);
        }
    }
}

}  // namespace engine
