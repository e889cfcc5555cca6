/*
 * Plays an AnimatorController on a tree of transforms: parameters choose transitions, transitions
 * move each layer between states, and the states' clips are sampled into bone offsets.
 * SetController builds the per-layer runtime that the rest indexes. Step then advances time,
 * changes states, runs state behaviours, writes the pose and last fires the clip events collected
 * on the way. No state is entered before the first Step or Play. Behaviours and event handlers may
 * destroy this Animator, so code that goes on after such calls first checks a Ref to itself.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflection/Reflection.h"

namespace engine {

namespace {
enum CallbackKind { kEnter, kUpdate, kExit };

// Depth first, starting with t itself, so of several bones with one name the first in child order
// wins.
Transform* FindBone(Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t;
    for (int i = 0; i < t->childCount(); ++i)
        if (Transform* found = FindBone(t->GetChild(i), name)) return found;
    return nullptr;
}
}  // namespace

Animator::Animator() = default;
Animator::Animator(AnimatorControllerPtr controller) { SetController(std::move(controller)); }
Animator::~Animator() = default;

// Drops the layer runtime before looking at the new controller, so a null one leaves no layers and
// no parameter values. Clearing _entered makes the next Step or Play enter the new default states.
void Animator::SetController(AnimatorControllerPtr controller) {
    _controller = std::move(controller);
    _values.clear();
    _layers.clear();
    _behaviours.clear();
    _entered = false;
    if (!_controller) return;
    // Room for a frame's events, so the first one raised later allocates nothing.
    _pendingEvents.reserve(4);
    _firing.reserve(4);
    _receivers.reserve(4);
    // _values runs parallel to the controller's parameters; conditions and speed parameters index
    // it directly, with no bounds check.
    for (const auto& p : _controller->parameters()) _values.push_back(p.defaultValue);
    for (const auto& l : _controller->layers()) {
        LayerRuntime rt;
        rt.weight = std::clamp(l.defaultWeight, 0.0f, 1.0f);
        _layers.push_back(rt);
        // Indexed as [layer][state], like the controller's own lists. The make functions run again
        // for each Animator that takes the controller.
        auto& states = _behaviours.emplace_back();
        for (const auto& s : l.states) {
            auto& list = states.emplace_back();
            for (const auto& make : s.behaviours) list.push_back(make());
        }
    }
    // Every clip is sampled once now (start, middle, end), so the bones the
    // controller moves are known and the poses sized: a unit's first frames
    // of walking or striking look bones up instead of learning them.
    for (const auto& l : _controller->layers())
        for (const auto& s : l.states)
            if (s.clip)
                for (float t : {0.0f, 0.5f, 1.0f}) {
                    _scratch.Clear();
                    s.clip->Sample(t, _scratch);
                }
    _scratch.Clear();
    // Must follow the sampling above, as Reserve sizes to the bones known by now. A bone first
    // written at some other clip time is still taken in later, by Ensure and ApplyPose.
    for (AnimationPose* pose : {&_result, &_layerPose, &_scratch}) pose->Reserve();
    _bindings.resize(size_t(_bones.size()));
}

void Animator::OnEnable() { World::Current().Service<AnimatorSystem>().Add(this); }

void Animator::OnDisable() {
    if (World* w = World::CurrentOrNull())
        if (auto* system = w->FindService<AnimatorSystem>()) system->Remove(this);
}

// ---- parameters ----------------------------------------------------------

int Animator::ParamIndex(int hash, AnimatorParameterType type, const char* op) const {
    const int i = _controller ? _controller->FindParameter(hash) : -1;
    if (i < 0) {
        LogWarning("Animator on '{}': {} of a parameter that does not exist (hash {})",
                   gameObject() ? gameObject()->name() : std::string("?"), op, hash);
        return -1;
    }
    const auto actual = _controller->parameters()[size_t(i)].type;
    // Bool and Trigger count as one kind here, so SetBool and GetBool accept a trigger, but
    // SetTrigger on a plain Bool is refused. A Float mixes with neither. On -1 the setters do
    // nothing and the getters return 0 or false.
    const bool boolLike = actual != AnimatorParameterType::Float;
    const bool wantBool = type != AnimatorParameterType::Float;
    if (boolLike != wantBool || (type == AnimatorParameterType::Trigger && actual != type)) {
        LogWarning("Animator on '{}': {} of parameter '{}' of another kind",
                   gameObject() ? gameObject()->name() : std::string("?"), op,
                   _controller->parameters()[size_t(i)].name);
        return -1;
    }
    return i;
}

bool Animator::HasParameter(int hash) const { return _controller && _controller->FindParameter(hash) >= 0; }

void Animator::SetFloat(int hash, float value) {
    const int i = ParamIndex(hash, AnimatorParameterType::Float, "SetFloat");
    if (i >= 0) _values[size_t(i)] = value;
}
float Animator::GetFloat(int hash) const {
    const int i = ParamIndex(hash, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? _values[size_t(i)] : 0.0f;
}
void Animator::SetBool(int hash, bool value) {
    const int i = ParamIndex(hash, AnimatorParameterType::Bool, "SetBool");
    if (i >= 0) _values[size_t(i)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(int hash) const {
    const int i = ParamIndex(hash, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && _values[size_t(i)] != 0;
}
void Animator::SetTrigger(int hash) {
    const int i = ParamIndex(hash, AnimatorParameterType::Trigger, "SetTrigger");
    if (i >= 0) _values[size_t(i)] = 1;
}
void Animator::ResetTrigger(int hash) {
    const int i = ParamIndex(hash, AnimatorParameterType::Trigger, "ResetTrigger");
    if (i >= 0) _values[size_t(i)] = 0;
}

// ---- layers and states ---------------------------------------------------

int Animator::GetLayerIndex(std::string_view name) const {
    if (!_controller) return -1;
    const auto& layers = _controller->layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return int(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= int(_layers.size())) return 0;
    // Layer 0 counts as full whatever weight was stored, as it does in EvaluatePose.
    return layer == 0 ? 1.0f : _layers[size_t(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= int(_layers.size())) {
        LogWarning("Animator on '{}': no layer {}", gameObject() ? gameObject()->name() : std::string("?"), layer);
        return;
    }
    // clamp would let NaN through, so non-finite weights become 0: 1.7 is stored as 1, infinity as
    // 0.
    _layers[size_t(layer)].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

const AnimatorState& Animator::State(int layer, int index) const {
    return _controller->layers()[size_t(layer)].states[size_t(index)];
}

// The parameter scales the state's own speed: 1.5 with the parameter at 2 gives 3, and at 0 the
// state stands still.
float Animator::StateSpeed(const AnimatorState& s) const {
    float v = s.speed;
    if (s.speedParameter >= 0) v *= _values[size_t(s.speedParameter)];
    return v;
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const AnimatorState& s = State(layer, state);
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.normalizedTime = time;
    info.length = s.clip ? s.clip->length() : 1.0f;
    info.speed = StateSpeed(s);
    info.loop = s.clip && s.clip->isLooping();
    info.valid = true;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= int(_layers.size())) return {};
    const auto& l = _layers[size_t(layer)];
    // During a crossfade the reported state is the one being left, as players of
    // such engines expect; the destination is the "next" state.
    return Info(layer, l.current, l.currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= int(_layers.size())) return {};
    const auto& l = _layers[size_t(layer)];
    return Info(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < int(_layers.size()) && _layers[size_t(layer)].next >= 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!_controller || layer < 0 || layer >= int(_layers.size())) return;
    const int s = _controller->FindState(layer, std::string(state));
    if (s < 0) {
        LogWarning("Animator on '{}': no state '{}' in layer {}",
                   gameObject() ? gameObject()->name() : std::string("?"), state, layer);
        return;
    }
    // The defaults go first so that the state exited below has had its enter call, and so that the
    // next Step does not replace the state played here.
    if (!_entered) EnterDefaultStates();
    Ref<Animator> self(this);
    auto& l = _layers[size_t(layer)];
    // In a crossfade both states have been entered, so both get an exit: first the source, then
    // the destination. The destination is kept in locals because next is cleared before its
    // callback.
    const int left = l.next >= 0 ? l.next : l.current;
    const float leftTime = l.next >= 0 ? l.nextTime : l.currentTime;
    if (l.next >= 0) CallBehaviours(layer, l.current, l.currentTime, kExit);
    if (!self) return;
    l.next = -1;
    CallBehaviours(layer, left, leftTime, kExit);
    if (!self) return;
    l.current = s;
    l.currentTime = normalizedTime;
    CallBehaviours(layer, s, normalizedTime, kEnter);
}

// ---- update --------------------------------------------------------------

void Animator::EnterDefaultStates() {
    // Set before the callbacks; otherwise a behaviour calling Play from OnStateEnter would enter
    // the defaults again.
    _entered = true;
    Ref<Animator> self(this);
    for (int i = 0; i < int(_layers.size()); ++i) {
        const auto& layer = _controller->layers()[size_t(i)];
        if (layer.states.empty()) continue;
        _layers[size_t(i)].current = layer.defaultState;
        _layers[size_t(i)].currentTime = 0;
        CallBehaviours(i, layer.defaultState, 0, kEnter);
        if (!self) return;
    }
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    // All conditions must hold, so an empty list passes and such a transition waits on its exit
    // time alone. A set trigger is stored as 1 and passes If.
    for (const auto& c : t.conditions) {
        const float v = _values[size_t(c.parameter)];
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (v == 0) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (v != 0) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, const LayerRuntime& l) const {
    if (!t.hasExitTime) return true;
    const float time = l.currentTime;
    if (time < t.exitTime) return false;
    // The layer index is worked out from where l sits in _layers, so l must refer to an element
    // there, not to a copy.
    const AnimatorState& s = State(int(&l - _layers.data()), l.current);
    const bool loop = s.clip && s.clip->isLooping();
    // State time keeps counting past 1. With exitTime 0.75 on a looping clip, 0.8 may leave, 1.2
    // may not (0.2 into its loop) and 1.8 may again. An exitTime of 1 or more is a plain threshold
    // that stays reached.
    if (!loop || t.exitTime >= 1) return true;
    // A looping source leaves at the exit point of any later loop.
    return time - std::floor(time) >= t.exitTime - std::floor(t.exitTime);
}

const AnimatorStateTransition* Animator::FindTransition(int layer) const {
    const auto& l = _layers[size_t(layer)];
    const auto& cl = _controller->layers()[size_t(layer)];
    // Any-state transitions go before the state's own, and within a list the first that passes
    // wins, so list order is priority.
    for (const auto& t : cl.anyStateTransitions) {
        // Without this, a condition that stays true would restart the current state as soon as no
        // transition is running.
        if (t.destination == l.current && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t) && ExitTimeReached(t, l)) return &t;
    }
    for (const auto& t : State(layer, l.current).transitions)
        if (ConditionsHold(t) && ExitTimeReached(t, l)) return &t;
    return nullptr;
}

void Animator::StartTransition(int layer, const AnimatorStateTransition& t) {
    // A trigger stays set until a transition uses it or it is reset. Layers share the values and
    // are stepped in index order, so a trigger taken by a lower layer is gone for the higher ones
    // in that step.
    for (const auto& c : t.conditions)
        if (_controller->parameters()[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
            _values[size_t(c.parameter)] = 0;  // consumed
    auto& l = _layers[size_t(layer)];
    l.next = t.destination;
    l.nextTime = 0;
    l.elapsed = 0;
    l.duration = t.duration;
    // The source stays current during the fade, so the destination's enter comes before the
    // source's exit, which FinishTransition sends.
    CallBehaviours(layer, l.next, 0, kEnter);
}

void Animator::FinishTransition(int layer) {
    auto& l = _layers[size_t(layer)];
    const int left = l.current;
    const float leftTime = l.currentTime;
    // The destination keeps the time it gained while fading in, so its clip does not jump. The
    // fields change before the exit callback, which therefore sees the new state as current.
    l.current = l.next;
    l.currentTime = l.nextTime;
    l.next = -1;
    CallBehaviours(layer, left, leftTime, kExit);
}

void Animator::Advance(int layer, int state, float& time, float dt, bool raiseEvents) {
    const AnimatorState& s = State(layer, state);
    const float length = s.clip ? s.clip->length() : 1.0f;
    const float before = time;
    // Time is counted in clip lengths: a 2 second clip at speed 1 gains 0.25 from a dt of 0.5. It
    // is not wrapped or clamped here, since exit times need the running count; SampleState does
    // that.
    time += dt * StateSpeed(s) / length;
    // A clip standing still or running backwards raises no events.
    if (!raiseEvents || !s.clip || time <= before) return;
    const bool loop = s.clip->isLooping();
    // Events with a time in [before, time), once per loop for looping clips.
    for (const auto& e : s.clip->events()) {
        if (!loop) {
            if (e.time >= before && e.time < time) _pendingEvents.push_back(&e.functionName);
            continue;
        }
        // k is the loop number. Going from 0.9 to 1.1, an event at 0.95 starts at k = 0 and is
        // raised at 0.95, and one at 0 starts at k = 1 and is raised at 1. A step across several
        // loops raises the event once for each.
        for (float k = std::ceil(before - e.time); e.time + k < time; k += 1)
            if (e.time + k >= before) _pendingEvents.push_back(&e.functionName);
    }
}

void Animator::CallBehaviours(int layer, int state, float time, int kind) {
    if (state < 0) return;
    auto& list = _behaviours[size_t(layer)][size_t(state)];
    if (list.empty()) return;
    const AnimatorStateInfo info = Info(layer, state, time);
    Ref<Animator> self(this);
    for (auto& b : list) {
        StateMachineBehaviour* target = b.get();
        World::Guard(this, "state behaviour", [&] {
            if (kind == kEnter) target->OnStateEnter(*this, info, layer);
            else if (kind == kUpdate) target->OnStateUpdate(*this, info, layer);
            else target->OnStateExit(*this, info, layer);
        });
        // The list belongs to this Animator, so the loop must stop once a callback has destroyed
        // it.
        if (!self) return;
    }
}

void Animator::Step(float deltaSeconds, bool pose) {
    if (!_controller) return;
    Ref<Animator> self(this);
    if (!_entered) {
        EnterDefaultStates();
        if (!self) return;
    }
    // Negative frame times count as zero. Crossfades are measured in this scaled dt too, so a
    // speed of 2 halves their length as well as the clips'.
    const float dt = std::max(0.0f, deltaSeconds) * _speed;
    for (int i = 0; i < int(_layers.size()); ++i) {
        auto& l = _layers[size_t(i)];
        if (l.current < 0) continue;
        // Time moves first, so an exit time crossed in this frame is seen now.
        // A state being faded out raises no more events; its destination does.
        Advance(i, l.current, l.currentTime, dt, l.next < 0);
        if (l.next >= 0) {
            Advance(i, l.next, l.nextTime, dt, true);
            l.elapsed += dt;
            // A fade that ends here lets the check below start the next transition in this same
            // step. While next is set no transition is looked for, so conditions cannot interrupt
            // a fade.
            if (l.elapsed >= l.duration) FinishTransition(i);
            if (!self) return;
        }
        if (l.next < 0) {
            if (const AnimatorStateTransition* t = FindTransition(i)) {
                StartTransition(i, *t);
                if (!self) return;
                if (l.duration <= 0) FinishTransition(i);
                if (!self) return;
            }
        }
        CallBehaviours(i, l.current, l.currentTime, kUpdate);
        if (!self) return;
        if (l.next >= 0) CallBehaviours(i, l.next, l.nextTime, kUpdate);
        if (!self) return;
    }
    // Without pose, time, states and events still run and only the bones stay as they were. Events
    // go last, so their handlers see the bones and states of this step.
    if (pose) {
        EvaluatePose();
        ApplyPose();
    }
    DispatchEvents();
}

// ---- pose ----------------------------------------------------------------

void Animator::SampleState(int layer, int state, float time, AnimationPose& pose) const {
    const AnimatorState& s = State(layer, state);
    if (!s.clip) return;
    float t;
    // Looping time 2.25 samples at 0.25, while a clip that does not loop holds its end: 1.4
    // samples at 1.
    if (s.clip->isLooping()) t = time - std::floor(time);
    else t = std::clamp(time, 0.0f, 1.0f);
    s.clip->Sample(t, pose);
}

void Animator::EvaluatePose() {
    _result.Clear();
    for (int i = 0; i < int(_layers.size()); ++i) {
        const auto& l = _layers[size_t(i)];
        const float weight = i == 0 ? 1.0f : l.weight;
        if (l.current < 0 || weight <= 0) continue;
        _layerPose.Clear();
        SampleState(i, l.current, l.currentTime, _layerPose);
        if (l.next >= 0) {
            _scratch.Clear();
            SampleState(i, l.next, l.nextTime, _scratch);
            // 0.1 seconds into a 0.4 second fade gives a weight of 0.25. The fallback of 1 avoids
            // dividing by a zero duration.
            _layerPose.BlendTowards(_scratch, l.duration > 0 ? l.elapsed / l.duration : 1.0f);
        }
        // Override blending: the layer replaces what is below it by its weight.
        _result.BlendTowards(_layerPose, weight);
    }
}

void Animator::ResolveBone(int index) {
    BoneBinding& b = _bindings[size_t(index)];
    // Set before the search, so a missing bone is warned about once and not looked for again each
    // frame.
    b.resolved = true;
    Transform* t = FindBone(transform(), _bones.name(index));
    if (!t) {
        LogWarning("Animator on '{}': no bone named '{}' under it", gameObject()->name(), _bones.name(index));
        return;
    }
    b.transform = t;
    // The rest values are read once, before this Animator first writes the bone; read later, they
    // would hold an animated pose and the offsets would pile up. SetController keeps the bindings,
    // so they outlast a change of controller.
    b.restPosition = t->localPosition();
    b.restRotation = t->localRotation();
    b.restScale = t->localScale();
}

void Animator::ApplyPose() {
    if (int(_bindings.size()) < _bones.size()) _bindings.resize(size_t(_bones.size()));
    for (int i = 0; i < _bones.size(); ++i) {
        BoneBinding& b = _bindings[size_t(i)];
        if (!b.resolved) ResolveBone(i);
        Transform* t = b.transform.Get();
        if (!t) continue;
        // A bone that no layer wrote in this frame gets identity and so returns to rest.
        const BoneOffset o = _result.Get(i);
        t->SetLocalPosition(b.restPosition + o.position);
        t->SetLocalRotation(b.restRotation * o.rotation);
        t->SetLocalScale(b.restScale * o.scale);
    }
}

// ---- events --------------------------------------------------------------

void Animator::AddEventHandler(const std::string& functionName, EventHandler handler) {
    _handlers[functionName].push_back(std::move(handler));
}

void Animator::RemoveEventHandlers(const std::string& functionName) { _handlers.erase(functionName); }

void Animator::DispatchEvents() {
    // One dispatch at a time: events raised by a handler join the pending
    // list and are fired by the loop below. The lists keep their capacity.
    if (_pendingEvents.empty() || _dispatching) return;
    // Names point into the controller's clips, which this copy keeps alive.
    AnimatorControllerPtr keep = _controller;
    Ref<Animator> self(this);
    Ref<GameObject> owner(gameObject());
    _dispatching = true;
    while (!_pendingEvents.empty()) {
        // Swapping leaves _pendingEvents empty to collect what the handlers raise, and the outer
        // loop fires that as a further round.
        _firing.swap(_pendingEvents);
        for (size_t e = 0; e < _firing.size(); ++e) {
            const std::string* name = _firing[e];
            if (!self) return;  // destroyed by a handler: nothing of it may be touched
            if (!owner) break;
            bool handled = false;
            // The receivers are gathered as Refs first, because a callback may change the
            // component list or destroy a later target.
            _receivers.clear();
            for (const auto& c : owner->components())
                if (dynamic_cast<IAnimationEventReceiver*>(c.get())) _receivers.emplace_back(c.get());
            for (size_t r = 0; r < _receivers.size(); ++r) {
                Component* target = _receivers[r].Get();
                if (!target) continue;
                auto* receiver = dynamic_cast<IAnimationEventReceiver*>(target);
                World::Guard(target, "OnAnimationEvent", [&] { receiver->OnAnimationEvent(*name); });
                handled = true;
                if (!self) return;
            }
            auto it = _handlers.find(*name);
            if (it != _handlers.end() && !it->second.empty()) {
                _handlerScratch = it->second;  // a handler may change the map
                for (size_t h = 0; h < _handlerScratch.size(); ++h) {
                    World::Guard(this, "animation event", [&] { _handlerScratch[h](); });
                    handled = true;
                    if (!self) return;
                }
            }
            // Each unhandled name is warned about once per Animator. A receiver component counts
            // as handling the event, whatever it does with the name.
            if (!handled && std::find(_warnedEvents.begin(), _warnedEvents.end(), *name) == _warnedEvents.end()) {
                _warnedEvents.push_back(*name);
                LogWarning("Animation event '{}' on '{}' has no receiver", *name, owner->name());
            }
        }
        _firing.clear();
        // Without its object there is nobody left to ask, so dropping the remaining events ends
        // the loop.
        if (!owner) _pendingEvents.clear();
    }
    _receivers.clear();
    _dispatching = false;
}

namespace {

std::string StateName(const Animator& a, int layer, const AnimatorStateInfo& info) {
    // A dash stands for no state, a question mark for a hash that the layer does not hold.
    if (!info.valid || !a.controller() || layer >= int(a.controller()->layers().size())) return "-";
    for (const AnimatorState& s : a.controller()->layers()[size_t(layer)].states)
        if (s.nameHash == info.shortNameHash) return s.name;
    return "?";
}

// The inspector's view: speed, each layer's weight and state, every parameter.
void DescribeAnimator(Animator& a, FieldList& out) {
    // The closures hold the Animator by reference, so the fields must not be used after it is
    // gone.
    out.Float(
        "speed", [&a] { return a.speed(); }, [&a](float v) { a.SetSpeed(v); }, 0.0f, 3.0f);
    const AnimatorController* controller = a.controller().get();
    for (int layer = 0; layer < a.layerCount(); ++layer) {
        const std::string name = controller ? controller->layers()[size_t(layer)].name : std::to_string(layer);
        out.Text("state " + name, [&a, layer] {
            std::string text = StateName(a, layer, a.GetCurrentAnimatorStateInfo(layer));
            if (a.IsInTransition(layer)) text += " -> " + StateName(a, layer, a.GetNextAnimatorStateInfo(layer));
            return text;
        });
        // Layer 0 gets no weight field, since its weight reads as 1 whatever is set.
        if (layer > 0)
            out.Float(
                "weight " + name, [&a, layer] { return a.GetLayerWeight(layer); },
                [&a, layer](float w) { a.SetLayerWeight(layer, w); }, 0.0f, 1.0f);
    }
    if (!controller) return;
    for (const AnimatorParameter& p : controller->parameters()) {
        // Going by hash rather than index sends each edit through the kind checks of ParamIndex.
        const int hash = Animator::StringToHash(p.name);
        if (p.type == AnimatorParameterType::Float)
            out.Float(
                p.name, [&a, hash] { return a.GetFloat(hash); }, [&a, hash](float v) { a.SetFloat(hash, v); });
        else if (p.type == AnimatorParameterType::Bool)
            out.Bool(
                p.name, [&a, hash] { return a.GetBool(hash); }, [&a, hash](bool v) { a.SetBool(hash, v); });
        else
            out.Bool(
                p.name + " (trigger)", [&a, hash] { return a.IsTriggerSet(hash); },
                [&a, hash](bool v) {
                    // Ticking sets the trigger; the field reads false again once a transition has
                    // consumed it.
                    if (v) a.SetTrigger(hash);
                    else a.ResetTrigger(hash);
                });
    }
}
REFLECT_COMPONENT(Animator, DescribeAnimator);

}  // namespace

}  // namespace engine
