/*
 * Makes a uniquely named folder in the constructor and deletes it in the destructor, ignoring
 * removal errors.
 */
#include "engine/platform/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>

namespace engine {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's inside pattern itself, so afterwards it holds the real path.
    if (::mkdtemp(pattern.data())) _path = pattern;
    else _error = std::strerror(errno);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
}

}  // namespace engine
