/*
 * Each wrapper first asks one process-wide injector whether to fail, and makes the system call
 * only when there is none or it answers 0. An injected failure comes back as -1 with errno set, so
 * callers take the same path as for a real one. The injector is held without a lock, so it must
 * not be replaced while another thread is inside a wrapper.
 */
#include "engine/platform/FileOps.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace engine::fileops {

namespace {

Injector& Current() {
    static Injector injector;
    return injector;
}

// True when the injector fails this call; errno is then set.
bool Injected(Op op, const char* path) {
    const Injector& injector = Current();
    if (!injector) return false;
    const int error = injector(op, path);
    if (error == 0) return false;
    errno = error;
    return true;
}

}  // namespace

const char* ToString(Op op) {
    switch (op) {
        case Op::Open: return "open";
        case Op::Write: return "write";
        case Op::Fsync: return "fsync";
        case Op::Close: return "close";
        case Op::Rename: return "rename";
        case Op::Link: return "link";
        case Op::Unlink: return "unlink";
        case Op::OpenFolder: return "open folder";
    }
    return "?";
}

void SetInjector(Injector injector) { Current() = std::move(injector); }

int Open(const char* path, int flags, int mode) {
    if (Injected(Op::Open, path)) return -1;
    return ::open(path, flags, mode);
}

long Write(int fd, const void* data, unsigned long size) {
    // Calls that have only a descriptor give the injector a null path, so it must check before
    // reading it.
    if (Injected(Op::Write, nullptr)) return -1;
    // May write fewer bytes than asked; the caller has to go on from the returned count.
    return ::write(fd, data, size);
}

int Fsync(int fd) {
    if (Injected(Op::Fsync, nullptr)) return -1;
    return ::fsync(fd);
}

int Close(int fd) {
    // A failed close still releases the descriptor, as the real call does.
    if (Injected(Op::Close, nullptr)) {
        const int saved = errno;
        ::close(fd);
        // The real close may change errno, which must still hold the injected error.
        errno = saved;
        return -1;
    }
    return ::close(fd);
}

int Rename(const char* from, const char* to) {
    // The injector sees the destination, not the source.
    if (Injected(Op::Rename, to)) return -1;
    return ::rename(from, to);
}

int Link(const char* from, const char* to) {
    if (Injected(Op::Link, to)) return -1;
    return ::link(from, to);
}

int Unlink(const char* path) {
    if (Injected(Op::Unlink, path)) return -1;
    return ::unlink(path);
}

int OpenFolder(const char* path) {
    if (Injected(Op::OpenFolder, path)) return -1;
    return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace engine::fileops
