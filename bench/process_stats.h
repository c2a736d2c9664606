// What the kernel tells about a process: CPU time of all its threads and
// its resident memory; and the X server the bench started.
#pragma once

#include <sys/types.h>

namespace bench {

// CPU time of the process's threads so far, in milliseconds: the sum of
// their scheduler run times (nanosecond resolution), or, where the kernel
// keeps no such figures, user and system time in clock ticks. Negative
// when the process is gone.
double CpuMs(pid_t pid);

struct Memory {
    long residentKb = 0;   // VmRSS
    long anonymousKb = 0;  // RssAnon
};
Memory MemoryOf(pid_t pid);

// The child process of this one whose command name is `name` ("Xvfb"),
// or -1 when there is none.
pid_t ChildNamed(const char* name);

}  // namespace bench
