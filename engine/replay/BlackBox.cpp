/*
 * Saves a session's input when the process dies, from a signal handler or the terminate handler,
 * and on request from ordinary code. The constructor fills the globals first and installs the
 * handlers last, since a handler cannot reach the object and must not allocate. Both crash paths
 * meet in WriteFromHandler, which writes the recorder's snapshot to a temporary file and renames
 * it. The recorder must outlive the box, as the handlers read it through a plain pointer.
 */
#include "engine/replay/BlackBox.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/replay/InputRecords.h"

namespace engine {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kPathMax = 4096;

// Everything the handler reads, made before any signal can come.
std::atomic<const InputRecorder*> g_recorder{nullptr};
std::atomic<bool> g_written{false};
char g_path[kPathMax];
// Eight more bytes hold the ".tmp" suffix and its terminator even for the longest path the
// constructor accepts.
char g_temporary[kPathMax + 8];
struct sigaction g_previous[std::size(kFatalSignals)];
std::terminate_handler g_previousTerminate = nullptr;
#ifndef __EMSCRIPTEN__
alignas(16) char g_altStack[64 * 1024];
#endif

// write may take fewer bytes than asked or be interrupted, so it loops until everything is out or
// a real error comes.
bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n, size -= size_t(n);
    }
    return true;
}

// Copies text without a terminator and returns the new end. It stops one byte short of `cap`,
// which leaves room for the newline the callers append even when the text is cut.
size_t PutText(char* out, size_t at, size_t cap, const char* text) {
    while (*text && at + 1 < cap) out[at++] = *text++;
    return at;
}

size_t PutNumber(char* out, size_t at, size_t cap, int value) {
    char digits[12];
    int n = 0;
    // Negated as unsigned, so the lowest int, which has no positive counterpart, works too.
    unsigned v = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do digits[n++] = char('0' + v % 10), v /= 10;
    while (v && n < 12);
    if (value < 0 && at + 1 < cap) out[at++] = '-';
    while (n > 0 && at + 1 < cap) out[at++] = digits[--n];
    return at;
}

// Async-signal-safe: reads the recorder's published buffer, writes a
// temporary file and renames it over the black box.
void WriteFromHandler(const char* why, int signal) {
    const InputRecorder* recorder = g_recorder.load();
    // The first caller wins. After std::terminate has written its file, the SIGABRT raised by
    // abort comes here again and must not replace the note that names the first cause.
    if (!recorder || g_written.exchange(true)) return;
    const InputRecorder::Snapshot s = recorder->SignalSafeSnapshot();
    const int fd = ::open(g_temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    uint8_t close[12];
    size_t n = 0;
    if (s.openFrames > 0) close[n++] = replay_records::kStep, n += replay_records::PutVarint(close + n, s.openFrames);
    close[n++] = replay_records::kEnd;
    char note[96];
    size_t at = PutText(note, 0, sizeof note, "note ");
    at = PutText(note, at, sizeof note, why);
    if (signal > 0) at = PutNumber(note, PutText(note, at, sizeof note, " "), sizeof note, signal);
    note[at++] = '\n';
    const bool ok = WriteAll(fd, s.head, s.headSize) && WriteAll(fd, s.input, s.inputSize) && WriteAll(fd, close, n) &&
                    WriteAll(fd, note, at);
    ::fsync(fd);
    ::close(fd);
    // The rename comes only after every write succeeded, so a full disk leaves an earlier black
    // box as it was.
    if (!ok || ::rename(g_temporary, g_path) != 0) return;
    char line[kPathMax + 64];
    size_t l = PutText(line, 0, sizeof line, "gumbrawl: the black box is written to ");
    l = PutText(line, l, sizeof line, g_path);
    line[l++] = '\n';
    WriteAll(2, line, l);
}

void OnFatalSignal(int signal) {
    WriteFromHandler("signal", signal);
    // SA_RESETHAND put the default action back: the process ends as it would have.
    ::raise(signal);
}

[[noreturn]] void OnTerminate() {
    WriteFromHandler("std::terminate", 0);
    if (g_previousTerminate) g_previousTerminate();
    std::abort();
}

}  // namespace

BlackBox::BlackBox(const InputRecorder& recorder, std::filesystem::path file)
    : _recorder(recorder), _file(std::move(file)) {
    const std::string path = _file.string();
    if (path.size() + 1 > kPathMax) throw std::runtime_error("the black box path is too long: " + path);
    const InputRecorder* none = nullptr;
    // Claims the single slot only while it is empty. The length check stands before it, so a path
    // that is too long throws without leaving the slot taken.
    if (!g_recorder.compare_exchange_strong(none, &recorder)) throw std::logic_error("one black box at a time");
    std::memcpy(g_path, path.c_str(), path.size() + 1);
    std::memcpy(g_temporary, path.c_str(), path.size());
    std::memcpy(g_temporary + path.size(), ".tmp", 5);
    g_written = false;
#ifndef __EMSCRIPTEN__  // the browser has no signal stacks; a page's crash is the page's
    // Its own stack, so a stack overflow is caught too.
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr);
#endif
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    // SA_NODEFER leaves the signal unblocked inside the handler, so the raise there acts at once;
    // SA_ONSTACK runs the handler on the stack set above.
    action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kFatalSignals); ++i) ::sigaction(kFatalSignals[i], &action, &g_previous[i]);
    g_previousTerminate = std::set_terminate(OnTerminate);
    LogInfo("The black box keeps this session's input; a crash writes it to '{}'", path);
}

BlackBox::~BlackBox() {
    // The handlers go back to the earlier ones before the stack and the recorder pointer they use
    // are taken away.
    std::set_terminate(g_previousTerminate);
    for (size_t i = 0; i < std::size(kFatalSignals); ++i) ::sigaction(kFatalSignals[i], &g_previous[i], nullptr);
#ifndef __EMSCRIPTEN__
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    ::sigaltstack(&off, nullptr);
#endif
    g_recorder = nullptr;
}

bool BlackBox::WriteNow(const ReplayEnding& ending, std::string& error) const {
    // Leaves g_written alone, so a crash after this still writes its own, longer replay over the
    // file.
    const AtomicWriteResult written = AtomicReplace(_file, _recorder.Serialise(ending));
    if (!written) {
        error = written.error;
        LogError("The black box could not be written to '{}': {}", _file.string(), written.error);
        return false;
    }
    LogInfo("The black box is written to '{}' ({} frames)", _file.string(), _recorder.frames());
    return true;
}

}  // namespace engine
