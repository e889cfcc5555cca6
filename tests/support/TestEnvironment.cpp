// Test programs run without a display or sound card (SDL renders off-screen
// and plays into a dummy device unless the caller chose otherwise) and inside
// the sandbox described in TestEnvironment.h.
#include "support/TestEnvironment.h"

#include <unistd.h>
#include <cstdlib>
#include <string>

namespace testing_support {
namespace fs = std::filesystem;

namespace {

class Sandbox {
public:
    Sandbox() : _owner(::getpid()) {
        std::string pattern = (fs::temp_directory_path() / "gumbrawl-sandbox-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();  // no sandbox, no tests: never fall back to the real home
        _root = pattern;
        fs::create_directories(_root / "home" / ".local" / "share");
        fs::create_directories(_root / "home" / ".config");
        fs::create_directories(_root / "data");
        setenv("HOME", (_root / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (_root / "home" / ".local" / "share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (_root / "home" / ".config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (_root / "home" / ".cache").c_str(), 1);
        setenv("GUMBRAWL_DATA_DIR", (_root / "data").c_str(), 1);
    }
    ~Sandbox() {
        if (::getpid() != _owner) return;  // a forked child leaves the parent's sandbox alone
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    const fs::path& root() const { return _root; }

private:
    pid_t _owner;
    fs::path _root;
};

const bool kEnvironmentReady = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("GUMBRAWL_LOG_LEVEL", "warning", 0);
    SandboxFolder();
    return true;
}();

}  // namespace

const fs::path& SandboxFolder() {
    static const Sandbox sandbox;
    return sandbox.root();
}

}  // namespace testing_support
