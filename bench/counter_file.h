// The driver's side of the frame counters: a fresh file for one program,
// mapped for reading while the program runs, removed with the object.
#pragma once

#include <string>

#include "frame_counters.h"

namespace bench {

struct CounterFile {
    CounterFile();
    ~CounterFile();
    CounterFile(const CounterFile&) = delete;
    CounterFile& operator=(const CounterFile&) = delete;

    std::string path;                   // empty when it could not be made
    FrameCounters* counters = nullptr;  // null when it could not be made
};

}  // namespace bench
