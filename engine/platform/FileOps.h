#pragma once
// The one seam through which the save and the settings store touch the disk:
// thin wrappers over the POSIX calls they use, so a test can fail the N-th
// call with a chosen errno (EIO, ENOSPC) and watch the callers recover.
// Without an injector each wrapper is the plain system call.
#include <functional>

namespace engine::fileops {

enum class Op { Open, Write, Fsync, Close, Rename, Link, Unlink, OpenFolder };
const char* ToString(Op op);

// Returns 0 to let the call through, or the errno the call fails with.
using Injector = std::function<int(Op op, const char* path)>;
// Installs (or, with an empty function, removes) the injector for this process.
void SetInjector(Injector injector);

// Each returns what the system call returns and leaves errno set on failure.
int Open(const char* path, int flags, int mode = 0);
long Write(int fd, const void* data, unsigned long size);
int Fsync(int fd);
int Close(int fd);
int Rename(const char* from, const char* to);
int Link(const char* from, const char* to);
int Unlink(const char* path);
int OpenFolder(const char* path);

}  // namespace engine::fileops
