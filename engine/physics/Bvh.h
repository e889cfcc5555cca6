#pragma once
// Broad phase of the physics world: a bounding-volume tree over the world
// boxes of the registered colliders (leaf i = collider slot i). Rebuilt when
// colliders come or go, refitted when they only move. Each node knows the
// layers of the leaves under it, so a masked query skips whole branches.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"

namespace engine {

class Bvh {
public:
    // layers[i]: the layer bit of leaf i.
    void Build(const std::vector<Bounds>& leaves, const std::vector<uint32_t>& layers);
    // Leaf boxes changed but not their number: update the node boxes.
    void Refit(const std::vector<Bounds>& leaves, const std::vector<uint32_t>& layers);
    // Only leaf layers changed: update the node layers (not a refit).
    void RefitLayers(const std::vector<uint32_t>& layers);
    int refitsSinceBuild() const { return _refits; }
    bool empty() const { return _nodes.empty(); }

    // Calls visit(leaf) for every leaf whose box touches `box`.
    template <class F> void QueryBox(const Bounds& box, F&& visit) const {
        if (_nodes.empty()) return;
        const glm::vec3 mn = box.min(), mx = box.max();
        int stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = _nodes[static_cast<size_t>(stack[--top])];
            if (glm::any(glm::greaterThan(n.mn, mx)) || glm::any(glm::lessThan(n.mx, mn))) continue;
            if (n.count > 0) {
                for (int i = 0; i < n.count; ++i) visit(_order[static_cast<size_t>(n.first + i)]);
            } else {
                stack[top++] = n.first;
                stack[top++] = n.first + 1;
            }
        }
    }

    // Calls visit(leaf, maxT) for every leaf on one of layerMask's layers
    // whose box the ray enters before maxT; visit may lower maxT (nearest-hit
    // search).
    template <class F> void QueryRay(const glm::vec3& origin, const glm::vec3& direction, float& maxT,
                                     uint32_t layerMask, F&& visit) const {
        if (_nodes.empty()) return;
        glm::vec3 inv;
        for (int i = 0; i < 3; ++i)
            inv[i] = std::abs(direction[i]) > 1e-20f ? 1.0f / direction[i] : (direction[i] < 0 ? -1e30f : 1e30f);
        int stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = _nodes[static_cast<size_t>(stack[--top])];
            if (!(n.layers & layerMask)) continue;
            const glm::vec3 t1 = (n.mn - origin) * inv, t2 = (n.mx - origin) * inv;
            const glm::vec3 lo = glm::min(t1, t2), hi = glm::max(t1, t2);
            const float enter = std::max(std::max(lo.x, lo.y), std::max(lo.z, 0.0f));
            const float exit = std::min(std::min(hi.x, hi.y), std::min(hi.z, maxT));
            if (enter > exit) continue;
            if (n.count > 0) {
                for (int i = 0; i < n.count; ++i) visit(_order[static_cast<size_t>(n.first + i)], maxT);
            } else {
                stack[top++] = n.first;
                stack[top++] = n.first + 1;
            }
        }
    }

private:
    struct Node {
        glm::vec3 mn, mx;
        int first = 0;        // leaf: first index into _order; inner: left child (right = first + 1)
        int count = 0;        // leaves in a leaf node; 0 for inner nodes
        uint32_t layers = 0;  // the layer bits of the leaves below
    };
    void BuildNode(const std::vector<Bounds>& leaves, int index, int begin, int end, int depth);
    std::vector<Node> _nodes;
    std::vector<int> _order;
    int _refits = 0;
};

}  // namespace engine
