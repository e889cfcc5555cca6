#pragma once
// The crash recorder of a session: while it lives, a fatal signal (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGABRT) or std::terminate writes the recorder's
// replay so far to one file, then lets the process end as it would have. The
// handler only reads memory the recorder made before (its head and input
// buffer) and calls open, write, fsync, rename and close: all safe in a signal
// handler. WriteNow writes the same file from ordinary code (a key). One at a time.
#include <filesystem>
#include <string>

#include "engine/replay/InputRecorder.h"

namespace engine {

class BlackBox {
public:
    BlackBox(const InputRecorder& recorder, std::filesystem::path file);
    ~BlackBox();
    BlackBox(const BlackBox&) = delete;
    BlackBox& operator=(const BlackBox&) = delete;

    const std::filesystem::path& file() const { return _file; }
    // Replaces the file with the replay so far and `ending`; false (and the
    // reason in `error`) when it cannot be written.
    bool WriteNow(const ReplayEnding& ending, std::string& error) const;

private:
    const InputRecorder& _recorder;
    std::filesystem::path _file;
};

}  // namespace engine
