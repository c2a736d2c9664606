/*
 * Turns the per-run Figures of every screen into the Markdown report. Summarise converts one run's
 * totals into rates, shares and sizes, and MedianOf takes, field by field, the median over the
 * runs that measured. Row, PrintReference, PrintTextCost and PrintStressMemory format those
 * medians, and PrintReport calls them in that order after the heading and the table's header. The
 * reference's median CPU per frame is the divisor of every row's ratio column.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "editor_screens.h"

namespace bench {
namespace {

// The character count the text-cost note scales every build's figure to.
constexpr int kTextCharacters = 95;
// Runs with fewer frames than this get -1 as their CPU per frame, which MedianOf then leaves out.
constexpr double kFewestFrames = 10;

// Takes a copy so that sorting leaves the caller's values alone; -1 when empty. [3, 1, 2] gives 2;
// [4, 1, 3, 2] gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Format(const char* format, double value) {
    char text[64];
    // Output longer than 63 characters is cut off by snprintf.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

double Mb(long kb) { return static_cast<double>(kb) / 1024.0; }

Summary Summarise(const Figures& f) {
    Summary s;
    // A zero-second run counts as not measured, which keeps every division below off zero.
    s.measured = f.measured && f.seconds > 0;
    if (!s.measured) return s;
    s.framesPerSecond = f.frames / f.seconds;
    // A screen that draws (next to) nothing has no cost per frame worth a figure.
    s.cpuMsPerFrame = f.frames >= kFewestFrames ? f.cpuMs / f.frames : -1;
    // CPU time as a share of the run's wall time: 500 ms over 2 s is 25 %.
    s.corePercent = 100.0 * f.cpuMs / (f.seconds * 1000.0);
    s.xServerPercent = 100.0 * f.xServerCpuMs / (f.seconds * 1000.0);
    s.swapsPerSecond = f.swaps / f.seconds;
    s.residentMb = Mb(f.atEnd.residentKb);
    s.anonymousMb = Mb(f.atEnd.anonymousKb);
    s.residentAtStartMb = Mb(f.atStart.residentKb);
    s.highestResidentMb = Mb(f.maxResidentKb);
    s.firstFrameMs = f.firstFrameMs;
    return s;
}

// Linear search; the first Result matching both screen and build wins.
const Result* Find(const Report& report, const std::string& screen, const std::string& build) {
    for (const Result& result : report.screens) {
        if (result.screen == screen && result.build == build) return &result;
    }
    return nullptr;
}

// A missing Result gives a default Summary, whose `measured` is false.
Summary SummaryOf(const Result* result) {
    return result != nullptr ? MedianOf(result->runs) : Summary{};
}

std::string Row(const Result& result, double referenceCpf) {
    const Summary s = MedianOf(result.runs);
    // The empty cells keep the row at the table's eleven columns.
    if (!s.measured) {
        return "| " + result.name + " | " + result.build + " | not measured: " + result.failure +
               " | | | | | | | | |";
    }
    const bool frames = s.cpuMsPerFrame >= 0;
    std::string row = "| " + result.name + " | " + result.build;
    row += " | " + Format("%.1f", s.framesPerSecond);
    row += " | " + (frames ? Format("%.2f", s.cpuMsPerFrame) : "–");
    // The ratio is shown only when both figures exist: 1.50 ms against a reference of 0.50 ms
    // prints 3.00.
    row +=
        " | " + (frames && referenceCpf > 0 ? Format("%.2f", s.cpuMsPerFrame / referenceCpf) : "–");
    row += " | " + Format("%.1f %%", s.corePercent);
    row += " | " + Format("%.1f %%", s.xServerPercent);
    row += " | " + Format("%.0f", s.swapsPerSecond);
    row += " | " + Format("%.1f", s.residentMb);
    row += " | " + Format("%.1f", s.anonymousMb);
    row += " | " + Format("%.0f", s.firstFrameMs) + " |";
    return row;
}

void PrintReference(std::ostream& out, const Report& report) {
    const Summary s = MedianOf(report.reference.runs);
    if (!s.measured) {
        out << "- Reference: not measured (" << report.reference.failure << ").\n";
        return;
    }
    out << "- Reference (3600 8-by-8 textured quads, one bind and one glBegin/glEnd each, and "
           "13 text lines of glBitmap display lists, one per character): "
        << Format("%.2f", s.cpuMsPerFrame) << " ms of CPU per frame at "
        << Format("%.0f", s.framesPerSecond) << " frames/s.\n";
}

// The median over the runs of how much more a frame of `more` cost than
// one of `less` in the same run; -1 when no run measured both.
double MedianDifference(const std::vector<Figures>& more, const std::vector<Figures>& less) {
    std::vector<double> differences;
    for (std::size_t i = 0; i < std::min(more.size(), less.size()); ++i) {
        const Summary a = Summarise(more[i]);
        const Summary b = Summarise(less[i]);
        if (a.cpuMsPerFrame >= 0 && b.cpuMsPerFrame >= 0) {
            differences.push_back(a.cpuMsPerFrame - b.cpuMsPerFrame);
        }
    }
    // -1e9 marks no data, because a real difference can be negative.
    return differences.empty() ? -1e9 : Median(differences);
}

// The naive text from the reference (95 characters minus a cleared frame),
// and each build's from the editor (the prompt's characters, scaled to 95).
void PrintTextCost(std::ostream& out, const Report& report) {
    out << "- 95 characters of text, ms of CPU per frame:";
    // The cost of the reference's text alone: its text-only runs minus its cleared-frame runs,
    // paired run by run.
    const double naive = MedianDifference(report.referenceText.runs, report.referenceClear.runs);
    if (naive > -1e9) out << " naive glBitmap lists " << Format("%.2f", naive) << ";";
    for (const std::string& build : report.builds) {
        const Result* plain = Find(report, "step", build);
        const Result* prompt = Find(report, "prompt-step", build);
        if (plain == nullptr || prompt == nullptr) continue;
        // Scaled by 95 / kPromptCharacters, so builds compare with the naive figure for the same
        // number of characters.
        const double difference = MedianDifference(prompt->runs, plain->runs);
        if (difference <= -1e9) continue;
        out << " " << build << " "
            << Format("%.2f", difference * kTextCharacters / kPromptCharacters) << ";";
    }
    out << " (a build's figure: what a frame of the editor's cursor-stepping rows costs more "
           "with the load prompt's "
        << kPromptCharacters << " characters, scaled to 95).\n";
}

void PrintStressMemory(std::ostream& out, const Report& report) {
    out << "- Stress screen, resident memory over " << Format("%.0f", report.memorySeconds)
        << " s (start → end, highest):";
    for (const std::string& build : report.builds) {
        const Summary s = SummaryOf(Find(report, "stress", build));
        // Builds with no stress Result, or none measured, are left out of the line.
        if (!s.measured) continue;
        out << " " << build << " " << Format("%.1f", s.residentAtStartMb) << " → "
            << Format("%.1f", s.residentMb) << " MB (" << Format("%.1f", s.highestResidentMb)
            << ");";
    }
    out << "\n";
}

}  // namespace

Summary MedianOf(const std::vector<Figures>& runs) {
    std::vector<Summary> measured;
    for (const Figures& f : runs) {
        const Summary s = Summarise(f);
        if (s.measured) measured.push_back(s);
    }
    Summary median;
    if (measured.empty()) return median;
    median.measured = true;
    // Applies the median to one field, chosen by member pointer; negative values such as a -1 CPU
    // per frame are skipped, and a field with none left gets -1.
    auto of = [&](double Summary::*field) {
        std::vector<double> values;
        for (const Summary& s : measured) {
            if (s.*field >= 0) values.push_back(s.*field);
        }
        median.*field = Median(values);
    };
    for (double Summary::*field : {&Summary::framesPerSecond,
                                   &Summary::cpuMsPerFrame,
                                   &Summary::corePercent,
                                   &Summary::xServerPercent,
                                   &Summary::swapsPerSecond,
                                   &Summary::residentMb,
                                   &Summary::anonymousMb,
                                   &Summary::residentAtStartMb,
                                   &Summary::highestResidentMb,
                                   &Summary::firstFrameMs}) {
        of(field);
    }
    return median;
}

void PrintReport(std::ostream& out, const Report& report) {
    // May be -1 when the reference did not measure; Row then prints "–" in the ratio column.
    const double referenceCpf = MedianOf(report.reference.runs).cpuMsPerFrame;
    out << report.heading << "\n\n";
    out << "| screen | build | frames/s | CPU ms/frame | ÷ reference | share of a core | X server "
           "| swaps/s | resident MB | anonymous MB | exec to first frame ms |\n";
    // The colons right-align every numeric column.
    out << "|---|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n";
    for (const Result& result : report.screens) out << Row(result, referenceCpf) << "\n";
    out << "\n";
    PrintReference(out, report);
    PrintTextCost(out, report);
    PrintStressMemory(out, report);
}

}  // namespace bench
