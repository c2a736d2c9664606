// The bench's output: one Markdown table of every screen of every build, and
// the notes below it (the reference, the cost of text, the stress screen's
// memory), from the medians of the runs.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "measure.h"

namespace bench {

// The figures of one screen (or reference drawing) of one build, one per run.
struct Result {
    std::string screen;  // the screen's key
    std::string name;    // as the table shows it
    std::string build;
    std::vector<Figures> runs;
    std::string failure;  // of the last run that failed
};

// What the table shows of a screen: rates, shares and sizes.
struct Summary {
    bool measured = false;
    double framesPerSecond = 0;
    double cpuMsPerFrame = -1;  // -1: no frame drawn
    double corePercent = 0;
    double xServerPercent = 0;
    double swapsPerSecond = 0;
    double residentMb = 0;  // at the end of the window
    double anonymousMb = 0;
    double residentAtStartMb = 0;
    double highestResidentMb = 0;
    double firstFrameMs = 0;
};

// Field by field, the median over the runs that measured.
Summary MedianOf(const std::vector<Figures>& runs);

struct Report {
    std::string heading;  // machine, date, settings
    std::vector<std::string> builds;
    Result reference;       // the full reference drawing
    Result referenceText;   // 95 characters only
    Result referenceClear;  // clear and swap only
    std::vector<Result> screens;
    double memorySeconds = 0;
};

void PrintReport(std::ostream& out, const Report& report);

}  // namespace bench
