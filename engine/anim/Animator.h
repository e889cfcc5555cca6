#pragma once
// Plays an AnimatorController on its object: parameter values, layer weights,
// the current state (and crossfade) of every layer, the per-object state
// behaviours, and the pose written to named bones found under the object.
// Updated once per frame by AnimatorSystem (Simulation phase, scaled time).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

// What an animator does while nothing draws its object. CullUpdateTransforms
// still runs the states, transitions, callbacks and events at the same times
// and only skips evaluating and writing the pose; the pose is written again
// on the first frame that draws.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };

class Animator : public Behaviour {
public:
    Animator();
    explicit Animator(AnimatorControllerPtr controller);
    ~Animator() override;

    static int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Replaces the controller; every layer starts again in its default state.
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return _controller; }

    // Parameters. Unknown names or hashes and wrong kinds log a warning and do nothing.
    void SetFloat(int hash, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int hash) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetBool(int hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int hash) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(int hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(int hash) const { return GetBool(hash); }
    bool HasParameter(int hash) const;

    // Layers. Layer 0 always plays at full weight.
    int layerCount() const { return int(_layers.size()); }
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to [0, 1]

    // Playback speed multiplying every state (0 freezes the animation).
    float speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value < 0 ? 0 : value; }

    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    // States.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // invalid when not in transition
    bool IsInTransition(int layer) const;
    // Jumps to a state at once (no crossfade), at a normalised time.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);

    // Advances by deltaSeconds (times speed): states, transitions, callbacks,
    // pose, then events (of each layer's current state, or of the destination
    // while a crossfade runs; layer weight does not silence them). Update(0) evaluates the current state without moving
    // time. A call by hand always poses the bones.
    void Update(float deltaSeconds) { Step(deltaSeconds, true); }

    // State behaviours of this animator (one instance per state and animator).
    template <class T> std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const auto& layer : _behaviours)
            for (const auto& state : layer)
                for (const auto& b : state)
                    if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetBehaviour() const {
        auto all = GetBehaviours<T>();
        return all.empty() ? nullptr : all.front();
    }

    // Events. An event goes to every IAnimationEventReceiver on this object and
    // to the handlers added here under its name.
    using EventHandler = std::function<void()>;
    void AddEventHandler(const std::string& functionName, EventHandler handler);
    void RemoveEventHandlers(const std::string& functionName);

protected:
    using Behaviour::Update;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerRuntime {
        float weight = 1;
        int current = -1;
        float currentTime = 0;  // normalised, whole loops included
        int next = -1;
        float nextTime = 0;
        float elapsed = 0;
        float duration = 0;
    };
    struct BoneBinding {
        Ref<Transform> transform;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restScale{1.0f};
        bool resolved = false;
    };

    int ParamIndex(int hash, AnimatorParameterType type, const char* op) const;
    void EnterDefaultStates();
    const AnimatorState& State(int layer, int index) const;
    float StateSpeed(const AnimatorState& s) const;
    AnimatorStateInfo Info(int layer, int state, float time) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool ExitTimeReached(const AnimatorStateTransition& t, const LayerRuntime& l) const;
    const AnimatorStateTransition* FindTransition(int layer) const;
    void StartTransition(int layer, const AnimatorStateTransition& t);
    void FinishTransition(int layer);
    void Advance(int layer, int state, float& time, float dt, bool raiseEvents);
    void CallBehaviours(int layer, int state, float time, int kind);
    void EvaluatePose();
    void SampleState(int layer, int state, float time, AnimationPose& pose) const;
    void ApplyPose();
    void ResolveBone(int index);
    void DispatchEvents();
    // Update, evaluating and writing the pose only when `pose` (the system's frame step).
    void Step(float deltaSeconds, bool pose);

    AnimatorControllerPtr _controller;
    std::vector<float> _values;
    std::vector<LayerRuntime> _layers;
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> _behaviours;
    float _speed = 1;
    bool _entered = false;

    BoneTable _bones;
    std::vector<BoneBinding> _bindings;
    AnimationPose _result{_bones};
    AnimationPose _layerPose{_bones};
    AnimationPose _scratch{_bones};

    std::vector<const std::string*> _pendingEvents;
    std::vector<const std::string*> _firing;    // being dispatched
    std::vector<Ref<Component>> _receivers;     // dispatch scratch
    std::vector<EventHandler> _handlerScratch;  // dispatch scratch
    bool _dispatching = false;
    std::unordered_map<std::string, std::vector<EventHandler>> _handlers;
    std::vector<std::string> _warnedEvents;
    int _systemSlot = -1;
    friend class AnimatorSystem;
};

}  // namespace engine
