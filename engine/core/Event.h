#pragma once
// Event<Args...>: a multicast callback list. Handlers are removed by identity
// (object + member function) or by the token Add returned for a lambda.
// Raising is safe while handlers add or remove handlers: removed ones are
// skipped, added ones first run at the next raise. A member handler whose
// object has been destroyed is skipped. Failures propagate to the raiser.
#include <cstring>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/StableList.h"

namespace engine {

using EventToken = uint64_t;

template <class... Args> class Event {
public:
    EventToken Add(std::function<void(Args...)> fn) {
        Entry e;
        e.token = ++_nextToken;
        e.fn = std::move(fn);
        _entries.push_back(std::move(e));
        return _entries.back().token;
    }

    template <class T> void Add(T* target, void (T::*method)(Args...)) {
        Entry e;
        e.token = ++_nextToken;
        e.key = Key::Of(target, method);
        if constexpr (std::is_base_of_v<Object, T>) e.life = Ref<Object>(target);
        // Called through the key: a std::function of target and method would
        // not fit its inline buffer and would allocate on every subscription.
        e.member = &CallMember<T>;
        _entries.push_back(std::move(e));
    }

    void Remove(EventToken token) {
        for (size_t i = 0; i < _entries.size(); ++i)
            if (Entry& e = _entries[i]; e.token == token && e.alive) {
                Kill(e);
                return;
            }
    }

    template <class T> void Remove(T* target, void (T::*method)(Args...)) {
        const Key key = Key::Of(target, method);
        // Like a delegate list: removes the last matching subscription.
        for (size_t i = _entries.size(); i-- > 0;)
            if (Entry& e = _entries[i]; e.alive && e.key == key) {
                Kill(e);
                return;
            }
    }

    // Room for `count` handlers: subscribing up to it allocates nothing.
    void Reserve(size_t count) { _entries.reserve(count); }

    void Clear() {
        for (size_t i = 0; i < _entries.size(); ++i) _entries[i].alive = false;
        if (_raising == 0) Compact();
    }

    void Invoke(Args... args) {
        ++_raising;
        struct Guard {
            Event* self;
            ~Guard() {
                if (--self->_raising == 0) self->Compact();
            }
        } guard{this};
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            Entry& e = _entries[i];  // a stable list: adding handlers keeps e in place
            if (!e.alive || e.life.WasDestroyed()) continue;
            if (e.member) e.member(e.key, args...);
            else e.fn(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    size_t Count() const {
        size_t n = 0;
        for (size_t i = 0; i < _entries.size(); ++i) n += _entries[i].alive ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Key {
        const void* target = nullptr;
        unsigned char method[sizeof(void(Object::*)())]{};
        size_t size = 0;
        template <class T, class M> static Key Of(T* t, M m) {
            Key k;
            k.target = t;
            static_assert(sizeof(M) <= sizeof(k.method));
            std::memcpy(k.method, &m, sizeof(M));
            k.size = sizeof(M);
            return k;
        }
        bool operator==(const Key& o) const {
            return target == o.target && size == o.size && std::memcmp(method, o.method, size) == 0;
        }
    };
    template <class T> static void CallMember(const Key& key, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, key.method, sizeof(method));
        (static_cast<T*>(const_cast<void*>(key.target))->*method)(args...);
    }
    struct Entry {
        EventToken token = 0;
        Key key;
        Ref<Object> life;
        std::function<void(Args...)> fn;
        void (*member)(const Key&, Args...) = nullptr;  // set for object + member handlers
        bool alive = true;
    };
    // A handler may remove itself while it runs, so entries die first and are
    // erased once no raise is in progress.
    void Kill(Entry& e) {
        e.alive = false;
        if (_raising == 0) Compact();
    }
    void Compact() {
        _entries.erase_if([](const Entry& e) { return !e.alive; });
    }
    StableList<Entry> _entries;
    EventToken _nextToken = 0;
    int _raising = 0;
};

// The "editor-wired" callback list of a component: filled by content builders
// (AddListener), raised by the component after its code listeners.
template <class... Args> class SceneEvent : public Event<Args...> {
public:
    EventToken AddListener(std::function<void(Args...)> fn) { return this->Add(std::move(fn)); }
    void RemoveListener(EventToken token) { this->Remove(token); }
    void RemoveAllListeners() { this->Clear(); }
};

}  // namespace engine
