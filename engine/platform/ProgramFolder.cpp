#include "engine/platform/ProgramFolder.h"

#include <unistd.h>

#include <string>

namespace engine {

std::filesystem::path ProgramFolder() {
    // The folder of /proc/self/exe's target, with its closing '/' (as SDL's base path).
    std::string target(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
    if (length <= 0 || size_t(length) >= target.size()) return {};
    target.resize(size_t(length));
    const size_t slash = target.rfind('/');
    if (slash == std::string::npos) return {};
    return std::filesystem::path(target.substr(0, slash + 1));
}

}  // namespace engine
