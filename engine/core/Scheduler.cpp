/*
 * Tracks suspended waits in a vector and detached tasks in a circular list around a sentinel. A
 * wait's slot is its index, so removal needs no search and leaves a null hole, which ResumeDue
 * skips and then compacts away.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
Scheduler* g_current = nullptr;
}

WaitNode::~WaitNode() {
    if (slot >= 0 && scheduler) scheduler->Remove(this);
}

Scheduler::Scheduler() {
    _detached.next = _detached.prev = &_detached;
    _nodes.reserve(256);
}

Scheduler::~Scheduler() {
    // Runs while _nodes is still usable, because waits inside the destroyed frames unregister
    // through Remove. Waits left over get slot -1, so their destructors don't call into a dead
    // scheduler.
    DestroyDetached();
    for (WaitNode* n : _nodes)
        if (n) n->slot = -1;
    if (g_current == this) g_current = nullptr;
}

Scheduler& Scheduler::Current() { return *g_current; }
Scheduler* Scheduler::CurrentOrNull() { return g_current; }
void Scheduler::SetCurrent(Scheduler* scheduler) { g_current = scheduler; }

void Scheduler::Add(WaitNode* node) {
    node->scheduler = this;
    node->slot = static_cast<int>(_nodes.size());
    _nodes.push_back(node);
    ++_live;
}

void Scheduler::Remove(WaitNode* node) {
    if (node->slot < 0) return;
    _nodes[static_cast<size_t>(node->slot)] = nullptr;
    node->slot = -1;
    --_live;
}

void Scheduler::ResumeDue() {
    _resuming = true;
    // Waits added by resumed code land past count and are left for the next call. Indexing also
    // survives the vector reallocating.
    const size_t count = _nodes.size();
    for (size_t i = 0; i < count; ++i) {
        WaitNode* node = _nodes[i];
        if (!node || !node->Ready(_clock)) continue;
        // Unregister before resuming: the coroutine may destroy the node or register it again, so
        // it isn't touched afterwards.
        _nodes[i] = nullptr;
        node->slot = -1;
        --_live;
        ResumeUnder(node->root, node->handle);
    }
    _resuming = false;
    Compact();
}

void Scheduler::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < _nodes.size(); ++i) {
        WaitNode* node = _nodes[i];
        if (!node) continue;
        // [A, null, C] becomes [A, C], and C's slot goes from 2 to 1.
        node->slot = static_cast<int>(out);
        _nodes[out++] = node;
    }
    _nodes.resize(out);
}

void Scheduler::AddDetached(DetachedLink* link) {
    link->next = _detached.next;
    link->prev = &_detached;
    _detached.next->prev = link;
    _detached.next = link;
}

void Scheduler::RemoveDetached(DetachedLink* link) {
    if (!link->next) return;
    link->prev->next = link->next;
    link->next->prev = link->prev;
    link->next = link->prev = nullptr;
}

void Scheduler::DestroyDetached() {
    // Destroying a frame may detach the tasks it owned; keep going until none is left.
    while (_detached.next != &_detached) {
        DetachedLink* link = _detached.next;
        // The link lives inside the frame, so it must be unlinked before the frame is destroyed.
        RemoveDetached(link);
        link->frame.destroy();
    }
}

}  // namespace engine
