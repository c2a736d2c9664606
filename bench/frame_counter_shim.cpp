// Preloaded (LD_PRELOAD) into a program under the bench: SDL_GL_SwapWindow
// and glClear count themselves in the file named by TREVLA_BENCH_COUNTERS,
// then call the real functions. Without that variable nothing is counted.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "frame_counters.h"

// Declared but never defined: the shim only passes the window pointer on, so SDL's headers are not
// needed.
struct SDL_Window;

namespace {

bench::FrameCounters* MapCounters() {
    const char* path = std::getenv(bench::kCountersVariable);
    if (path == nullptr) return nullptr;
    // Gives null when the variable is unset, the file cannot be opened or the mapping fails; in
    // each case the hooks below count nothing.
    const int fd = open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0) return nullptr;
    void* shared =
        mmap(nullptr, sizeof(bench::FrameCounters), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    // The mapping stays valid after the descriptor is closed.
    close(fd);
    return shared == MAP_FAILED ? nullptr : static_cast<bench::FrameCounters*>(shared);
}

bench::FrameCounters* Counters() {
    // Mapped once, on the first hooked call; a failure is kept as null, so it is never retried.
    static bench::FrameCounters* counters = MapCounters();
    return counters;
}

std::int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

template <typename Function>
Function* Next(const char* name) {
    // RTLD_NEXT finds the next definition after this library in lookup order, which is the real
    // function; null when there is none.
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void SDL_GL_SwapWindow(SDL_Window* window) {
    static auto* next = Next<void(SDL_Window*)>("SDL_GL_SwapWindow");
    if (bench::FrameCounters* counters = Counters()) {
        std::int64_t none = 0;
        // The exchange only succeeds while firstSwapNs still holds 0, so the first swap's time
        // sticks and later swaps leave it alone.
        counters->firstSwapNs.compare_exchange_strong(none, MonotonicNs());
        counters->swaps.fetch_add(1, std::memory_order_relaxed);
    }
    if (next != nullptr) next(window);
}

extern "C" __attribute__((visibility("default"))) void glClear(unsigned int mask) {
    static auto* next = Next<void(unsigned int)>("glClear");
    if (bench::FrameCounters* counters = Counters()) {
        counters->clears.fetch_add(1, std::memory_order_relaxed);
    }
    if (next != nullptr) next(mask);
}
