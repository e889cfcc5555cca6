/*
 * Ties each object to a separately allocated liveness token and sends destruction either to the
 * world's queue or straight to DestroyNow. The object holds one of the token's counts, so
 * whichever of the object and its references lets go last frees the token.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/World.h"

namespace engine {

namespace {
uint64_t g_nextInstanceId = 1;
}

void FreeLifeToken(LifeToken* token) { delete token; }

Object::Object() : _token(new LifeToken{this, 1, false}), _instanceId(g_nextInstanceId++) {}

Object::~Object() {
    // With two Refs left, refs drops from 3 to 2: the token stays readable with no target, and the
    // last Ref frees it.
    _token->target = nullptr;
    if (--_token->refs == 0) delete _token;
}

void Object::Destroy(Object* object) {
    if (!object || object->_token->destroyPending) return;
    object->_token->destroyPending = true;
    World::Current().QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    object->_token->destroyPending = true;
    object->DestroyNow();
}

std::string TypeNameOf(const Object& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence the std::free deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop namespaces: log lines read "UnitBattler", not "gumbrawl::UnitBattler".
    auto lastColon = name.rfind("::");
    return lastColon == std::string::npos ? name : name.substr(lastColon + 2);
}

}  // namespace engine
