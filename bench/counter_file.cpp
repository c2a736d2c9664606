#include "counter_file.h"

#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <new>

namespace bench {

CounterFile::CounterFile() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "trevla-bench-counters-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return;
    path = pattern;
    void* shared = MAP_FAILED;
    if (ftruncate(fd, sizeof(FrameCounters)) == 0) {
        shared = mmap(nullptr, sizeof(FrameCounters), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    close(fd);
    // The file starts as zeros, which is what the counters' atomics hold at
    // the start; constructing them there makes that explicit.
    if (shared != MAP_FAILED) counters = new (shared) FrameCounters{};
}

CounterFile::~CounterFile() {
    if (counters != nullptr) munmap(counters, sizeof(FrameCounters));
    if (!path.empty()) unlink(path.c_str());
}

}  // namespace bench
