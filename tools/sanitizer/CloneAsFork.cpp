// Linked into every program of the ThreadSanitizer build only.
//
// Qt starts a process with clone(CLONE_VM | CLONE_VFORK), which ThreadSanitizer passes through
// unseen: the child then runs the sanitizer's hooks on the parent's memory, and from then on the
// parent's threads that wait on a condition variable are reported as racing with data they only
// touch under a lock. Without CLONE_VM the child is a fork the sanitizer knows how to handle;
// CLONE_VFORK still holds the parent until the child has started the program.
#include <cstdarg>
#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

extern "C" int clone(int (*function)(void*), void* stack, int flags, void* argument, ...) {
    va_list rest;
    va_start(rest, argument);
    pid_t* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
    static const auto sanitizerClone = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    if ((flags & (CLONE_VM | CLONE_VFORK)) == (CLONE_VM | CLONE_VFORK))
        flags &= ~CLONE_VM;
    return sanitizerClone(function, stack, flags, argument, parentTid, tls, childTid);
}
