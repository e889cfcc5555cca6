/*
 * Logs a stored exception by rethrowing it, which gives the catch clauses access to its type and
 * message.
 */
#include "engine/core/Task.h"

#include "engine/core/Log.h"

namespace engine {

void LogDetachedTaskFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogError("Asynchronous task failed: {}", e.what());
    } catch (...) {
        LogError("Asynchronous task failed with a non-standard exception");
    }
}

}  // namespace engine
