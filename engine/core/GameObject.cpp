/*
 * Builds, wakes, moves and tears down the nodes of the scene tree. A node is owned by one list,
 * its parent's children or its scene's roots, and moving it means moving its unique_ptr between
 * those lists. Component hooks may change or destroy what is being walked, so the walks that call
 * them go over Ref snapshots, which read as null once the target is gone. After creation, the
 * cached _activeInHierarchy flag changes in PropagateActive, which also wakes or deactivates the
 * components it passes.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <vector>

#include "engine/core/InlineList.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The lists a destruction walks, kept per thread between destructions so that
// a unit going away allocates nothing; a destruction started from another's
// OnDestroy takes a list of its own from the same stock.
template <class T> class ReusedList {
public:
    ReusedList() {
        auto& stock = Stock();
        if (!stock.empty()) {
            _list = std::move(stock.back());
            stock.pop_back();
        }
    }
    ~ReusedList() {
        // clear() keeps the capacity, which is what the next user gains from the stock.
        _list.clear();
        Stock().push_back(std::move(_list));
    }
    ReusedList(const ReusedList&) = delete;
    ReusedList& operator=(const ReusedList&) = delete;
    std::vector<T>& operator*() { return _list; }

private:
    static std::vector<std::vector<T>>& Stock() {
        thread_local std::vector<std::vector<T>> stock;
        return stock;
    }
    std::vector<T> _list;
};

}  // namespace

GameObject* GameObject::CreateBare(std::string name, Transform* parent) {
    World& world = World::Current();
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = owned.get();
    go->_name = std::move(name);
    if (parent) {
        GameObject* p = parent->gameObject();
        go->_parent = p;
        // No hooks need to run for the copied state, since the new object has no components yet.
        go->_activeInHierarchy = p->_activeInHierarchy;
        go->_layer = p->_layer;
        p->_children.push_back(std::move(owned));
    } else {
        Scene* scene = world.creationScene();
        go->_scene = scene;
        scene->_roots.push_back(std::move(owned));
    }
    return go;
}

// Popping one by one fixes the order, which vector::clear leaves open; the Transform, at index 0,
// goes last.
GameObject::~GameObject() {
    // Children first, then components in reverse order; hooks have already run.
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

void GameObject::AttachTransform(std::unique_ptr<Transform> transform) {
    _transform = transform.get();
    transform->_gameObject = this;
    // Marked awake at once, so AwakeComponents passes over it.
    transform->_awakened = true;
    // The Transform must stay at index 0: PropagateActive starts its walk at 1 to leave it out.
    _components.insert(_components.begin(), std::move(transform));
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    c->SetName(_name);
    _components.push_back(std::move(component));
    World& world = World::Current();
    if (world.building()) {
        // While the world is building, waking is handed to it, so the component does not wake
        // before the rest is in place.
        world.DeferAwake(c);
        return;
    }
    if (!_activeInHierarchy) return;  // wakes when the object first becomes active
    // Awake may destroy the component; the Ref tells whether it may still be activated.
    Ref<Component> alive(c);
    c->InternalAwake();
    if (alive) c->InternalActivated();
}

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->_parent) g = g->_parent;
    return g->_scene;
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    // Switching on a child of an inactive parent changes only its own flag: both sides of the
    // comparison below are false, so no hook runs until the parent becomes active.
    const bool shouldBeActive = value && (!_parent || _parent->_activeInHierarchy);
    if (shouldBeActive != _activeInHierarchy) PropagateActive(shouldBeActive);
}

void GameObject::PropagateActive(bool active) {
    // Set before any hook runs, so hooks see the new state and a nested change shows up as a
    // mismatch in the checks below.
    _activeInHierarchy = active;
    Ref<GameObject> self(this);
    InlineList<Ref<Component>, 12> snapshot;
    for (size_t i = 1; i < _components.size(); ++i) snapshot.emplace_back(_components[i].get());
    const bool deferWake = World::Current().building();
    for (size_t s = 0; s < snapshot.size(); ++s) {
        auto& ref = snapshot[s];
        if (!self || _activeInHierarchy != active) return;  // a hook changed things meanwhile
        Component* c = ref.Get();
        if (!c) continue;
        if (active) {
            if (!c->awakened()) {
                // A component not yet awake stays asleep while the world is building.
                if (deferWake) continue;
                c->InternalAwake();
                if (!ref) continue;
            }
            c->InternalActivated();
        } else {
            c->InternalDeactivated(false);
        }
    }
    // Taken after the component hooks, so children they added or removed are accounted for.
    InlineList<Ref<GameObject>, 32> kids;  // a burst of sparks has a score of pieces
    for (auto& child : _children) kids.emplace_back(child.get());
    for (size_t i = 0; i < kids.size(); ++i) {
        auto& kid = kids[i];
        if (!self || _activeInHierarchy != active) return;
        GameObject* k = kid.Get();
        // A child switched off by its own flag keeps its whole branch out of this, and one already
        // in the wanted state gets no second round of hooks.
        if (k && k->_activeSelf && k->_activeInHierarchy != active) k->PropagateActive(active);
    }
}

void GameObject::AwakeComponents() {
    if (!_activeInHierarchy) return;
    std::vector<Ref<Component>> snapshot;
    for (auto& c : _components) snapshot.emplace_back(c.get());
    for (auto& ref : snapshot) {
        Component* c = ref.Get();
        // The flags are read again for each component, because an earlier Awake may have woken
        // this one or deactivated the object. What is skipped as inactive wakes later through
        // PropagateActive.
        if (!c || c->awakened() || !_activeInHierarchy) continue;
        c->InternalAwake();
        if (ref) c->InternalActivated();
    }
}

void GameObject::SetLayer(int layer) {
    // Out-of-range layers are pulled to the nearest end, so 40 becomes 31; setting 40 again then
    // counts as no change.
    const int clamped = std::clamp(layer, 0, 31);
    if (clamped == _layer) return;
    _layer = clamped;
    Transform::CountWatchedMove();  // masked physics queries skip branches by layer
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& child : _children) child->SetLayerRecursively(layer);
}

// Reads _parent and _scene to find the owning list, so callers that move the object must fetch it
// before they change either field.
std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    return _parent ? _parent->_children : _scene->_roots;
}

int GameObject::SiblingIndex() const {
    auto& list = const_cast<GameObject*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::MoveToSiblingIndex(int index) {
    auto& list = SiblingList();
    const int from = SiblingIndex();
    if (from < 0) return;
    auto owned = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The index applies to the list without this object, so it is also the final position: moving
    // A to 2 in A B C D gives B C A D. A negative index means the front, a large one the end.
    const size_t to = std::min(static_cast<size_t>(std::max(index, 0)), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(owned));
}

void GameObject::Reparent(GameObject* newParent) {
    if (newParent == _parent) return;
    NoteHierarchyChange();
    // Climbs from the new parent to its root; meeting this object on the way would mean a cycle.
    // The throw comes before any list is touched.
    for (GameObject* g = newParent; g; g = g->_parent)
        if (g == this) throw std::invalid_argument("cannot parent an object under its own child");
    // Read while the old parent links still stand; an object detached to no parent becomes a root
    // of this scene.
    Scene* oldScene = scene();
    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    auto owned = std::move(*it);
    from.erase(it);
    _parent = newParent;
    if (newParent) {
        _scene = nullptr;
        newParent->_children.push_back(std::move(owned));
    } else {
        _scene = oldScene;
        oldScene->_roots.push_back(std::move(owned));
    }
    // Hooks run only when the move changes the effective state, such as an active object going
    // under an inactive parent.
    const bool shouldBeActive = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    if (shouldBeActive != _activeInHierarchy) PropagateActive(shouldBeActive);
}

void GameObject::MoveToSceneRoot(Scene* scene) {
    if (!scene || (!_parent && _scene == scene)) return;
    NoteHierarchyChange();
    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    auto owned = std::move(*it);
    from.erase(it);
    _parent = nullptr;
    _scene = scene;
    scene->_roots.push_back(std::move(owned));
    // A root has no parent to hold it back, so its effective state must equal its own flag.
    if (_activeSelf != _activeInHierarchy) PropagateActive(_activeSelf);
}

// Flags the whole subtree before the OnDestroy hooks, so a DestroyNow reached from one of them
// returns at once for these objects.
void GameObject::MarkDestroying() {
    _destroying = true;
    lifeToken()->destroyPending = true;
    for (auto& child : _children) child->MarkDestroying();
}

// The order matters: deactivate, mark, run the destroy hooks, then release ownership. The object
// and its subtree are still in the tree while the hooks run.
void GameObject::DestroyNow() {
    if (_destroying) return;
    Ref<GameObject> self(this);
    if (_activeInHierarchy) PropagateActive(false);
    // A deactivation hook may already have destroyed this object.
    if (!self) return;
    MarkDestroying();
    // OnDestroy for every awakened component of the subtree, parents first.
    ReusedList<Ref<Component>> allList;
    ReusedList<GameObject*> stackList;
    std::vector<Ref<Component>>& all = *allList;
    std::vector<GameObject*>& stack = *stackList;
    stack.push_back(this);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->_components) all.emplace_back(c.get());
        // Pushed in reverse so that they pop in list order: with children A and B, A's whole
        // branch is collected before B.
        for (auto it = g->_children.rbegin(); it != g->_children.rend(); ++it) stack.push_back(it->get());
    }
    for (auto& ref : all)
        if (Component* c = ref.Get()) c->InternalDestroy();
    if (!self) return;
    auto& list = SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it != list.end()) {
        // Taken out of the list before it is deleted, so destructors never run while the list
        // still holds the entry.
        auto owned = std::move(*it);
        list.erase(it);
        // Deletes this object; no member may be touched afterwards.
        owned.reset();
    }
}

void GameObject::DestroyComponent(Component* component) {
    if (component == _transform) {
        LogError("Cannot destroy the Transform of '{}'; destroy the object instead", _name);
        return;
    }
    Ref<Component> ref(component);
    if (_activeInHierarchy) component->InternalDeactivated(true);
    if (ref) component->InternalDestroy();
    // Searched only after the hooks, which may have removed the component or shifted its position;
    // the pointer is compared here, not followed.
    auto it =
        std::find_if(_components.begin(), _components.end(), [component](auto& p) { return p.get() == component; });
    if (it != _components.end()) {
        auto owned = std::move(*it);
        _components.erase(it);
    }
}

}  // namespace engine
