// What a program under the bench counts for the driver, in a small file that
// both map: buffer swaps, drawn frames (each begins with glClear) and the
// time of the first swap. The counter library is preloaded into the program,
// so the programs need no change to be measured.
#pragma once

#include <atomic>
#include <cstdint>

namespace bench {

struct FrameCounters {
    std::atomic<std::uint64_t> swaps{0};
    std::atomic<std::uint64_t> clears{0};
    // CLOCK_MONOTONIC in nanoseconds; 0 until the first swap.
    std::atomic<std::int64_t> firstSwapNs{0};
};

// Shared between processes: only lock-free atomics work there.
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
static_assert(std::atomic<std::int64_t>::is_always_lock_free);

// The variable that names the counters' file in the program's environment.
inline constexpr const char* kCountersVariable = "TREVLA_BENCH_COUNTERS";

}  // namespace bench
