// The bench's driver: for each run, the reference drawings, then every
// screen of every build, each from a fresh start on its own Xvfb; then one
// table of the medians. Progress goes to standard error, the table to
// standard output.
//
//   trevla_bench --build LABEL GAME EDITOR STAGE [--build ...]
//                [--seconds S] [--memory-seconds S] [--runs N] [--screens KEY,...]
//                [--shots DIR]
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor_screens.h"
#include "game_screens.h"
#include "measure.h"
#include "report.h"
#include "session.h"
#include "stage.h"
#include "text_pair.h"

namespace {

using namespace bench;

// Decides which of a build's executables a screen starts, and which window title it waits for.
enum class Program { Game, Editor };
// The two rows measured together in one editor (text_pair.h).
enum class TextRow { None, PromptClosed, PromptOpen };

// reach drives a freshly started program to the screen. It is null for the text rows, which
// MeasureTextPair drives instead.
struct Screen {
    const char* key;
    const char* name;
    Program program;
    bool (*reach)(Session&, Plan&);
    bool windowManager = false;
    bool stressMap = false;   // in a tree whose default map is the stress map
    bool longWindow = false;  // measured over the memory window
    TextRow textRow = TextRow::None;
};

// Report rows follow this order, since main builds them screen by screen. Neither text row is ever
// passed to MeasureScreen: "step" goes to MeasureTextRows, and "prompt-step" is filled in by that
// same call.
const std::vector<Screen> kScreens{
    {.key = "menu", .name = "menu", .program = Program::Game, .reach = ReachMenu},
    {.key = "loading", .name = "loading", .program = Program::Game, .reach = ReachLoading},
    {.key = "one",
     .name = "one player, map 4, speed 3",
     .program = Program::Game,
     .reach = ReachOnePlayer},
    {.key = "two",
     .name = "two players, map 4, speed 3",
     .program = Program::Game,
     .reach = ReachTwoPlayers},
    {.key = "paused", .name = "paused", .program = Program::Game, .reach = ReachPaused},
    {.key = "over", .name = "round over", .program = Program::Game, .reach = ReachRoundOver},
    {.key = "minimised",
     .name = "menu minimised (openbox)",
     .program = Program::Game,
     .reach = ReachMinimised,
     .windowManager = true},
    {.key = "editor",
     .name = "editor idle (default map)",
     .program = Program::Editor,
     .reach = ReachEditorIdle},
    {.key = "prompt",
     .name = "editor, load prompt",
     .program = Program::Editor,
     .reach = ReachEditorPrompt},
    {.key = "step",
     .name = "editor, cursor stepping",
     .program = Program::Editor,
     .reach = nullptr,
     .textRow = TextRow::PromptClosed},
    {.key = "prompt-step",
     .name = "editor, load prompt, cursor stepping",
     .program = Program::Editor,
     .reach = nullptr,
     .textRow = TextRow::PromptOpen},
    {.key = "stress",
     .name = "editor, stress map, load prompt, cursor stepping",
     .program = Program::Editor,
     .reach = ReachEditorPromptStepping,
     .stressMap = true,
     .longWindow = true},
};

// By default each screen gets a 4 s window, the long-window screen 60 s, and there is one run; the
// tool paths come from build-time macros.
struct Options {
    Tools tools{TREVLA_FRAME_COUNTER, TREVLA_BENCH_REFERENCE};
    std::vector<Build> builds;
    double seconds = 4;
    double memorySeconds = 60;
    int runs = 1;
    std::vector<std::string> screens;  // keys; empty: all
    std::string shots;                 // where to keep the last picture of each window
};

bool KnownScreen(const std::string& key) {
    for (const Screen& screen : kScreens) {
        if (key == screen.key) return true;
    }
    return false;
}

bool ParseArguments(const std::vector<std::string>& args, Options& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // left counts the arguments after position i, so a --build at position 0 of five arguments
        // has exactly the four values it needs.
        const auto left = args.size() - i - 1;
        if (args[i] == "--build" && left >= 4) {
            // Absolute: the programs start in their working directory.
            auto path = [&](std::size_t at) {
                return std::filesystem::absolute(args[at]).string();
            };
            // Results are told apart by label: two builds of one commit get two.
            std::string label = args[i + 1];
            // A repeated label gets its build's position appended: a second "main" becomes "main
            // (2)".
            for (const Build& build : options.builds) {
                if (build.label == label)
                    label += " (" + std::to_string(options.builds.size() + 1) + ")";
            }
            options.builds.push_back({label, path(i + 2), path(i + 3), path(i + 4)});
            i += 4;
        } else if (args[i] == "--seconds" && left >= 1) {
            // A bad number makes std::stod or std::stoi throw invalid_argument or out_of_range,
            // both logic_errors that ParseOptions catches.
            options.seconds = std::stod(args[++i]);
        } else if (args[i] == "--memory-seconds" && left >= 1) {
            options.memorySeconds = std::stod(args[++i]);
        } else if (args[i] == "--runs" && left >= 1) {
            options.runs = std::stoi(args[++i]);
        } else if (args[i] == "--shots" && left >= 1) {
            options.shots = args[++i];
        } else if (args[i] == "--screens" && left >= 1) {
            // Every comma-separated key must name a screen, so one unknown or empty key, as in
            // "a,,b", rejects the whole command line.
            std::istringstream keys(args[++i]);
            for (std::string key; std::getline(keys, key, ',');) {
                if (!KnownScreen(key)) return false;
                options.screens.push_back(key);
            }
        } else {
            // An unknown option, or a known one missing its values, fails the parse.
            return false;
        }
    }
    // At least one build is required, and any run count or window length of zero or below is
    // rejected.
    return !options.builds.empty() && options.runs > 0 && options.seconds > 0 &&
           options.memorySeconds > 0;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    try {
        return ParseArguments(std::vector<std::string>(argv + 1, argv + argc), options);
    } catch (const std::logic_error&) {  // a number that is none
        return false;
    }
}

// Naming either text row selects both, since one editor measures the two rows together.
bool Selected(const Options& options, const Screen& screen) {
    if (options.screens.empty()) return true;
    for (const std::string& key : options.screens) {
        if (key == screen.key) return true;
        // The text rows come together or not at all.
        if (screen.textRow != TextRow::None && (key == "step" || key == "prompt-step")) return true;
    }
    return false;
}

// Fractions of a millisecond are cut off, toward zero: 4.0005 s gives 4000 ms.
Millis ToMillis(double seconds) { return Millis(static_cast<long>(seconds * 1000)); }

// 240 frames in 4 s using 800 ms of CPU read as 60 frames/s, 3.33 ms/frame and 20 % of a core.
// With no frames, ms/frame shows 0 rather than dividing by zero.
std::string Describe(const Figures& f) {
    if (!f.measured) return "not measured";
    char text[128];
    std::snprintf(text,
                  sizeof text,
                  "%.0f frames/s, %.2f ms/frame, %.0f %% of a core",
                  f.frames / f.seconds,
                  f.frames >= 1 ? f.cpuMs / f.frames : 0.0,
                  100 * f.cpuMs / (f.seconds * 1000));
    return text;
}

// One fresh start of a program, driven to the screen and measured.
// The screen as the window ended, to check that the bench got where it meant to.
void KeepShot(const Options& options, Session& session, const std::string& name) {
    // Pictures are kept only when --shots was given, and a grab with no width writes nothing.
    if (options.shots.empty()) return;
    const xkit::Screenshot shot = session.x->Grab();
    if (shot.width > 0) {
        xkit::WriteBmp(std::filesystem::path(options.shots) / (name + ".bmp"),
                       shot.width,
                       shot.height,
                       shot.pixels);
    }
}

Figures MeasureOnce(const Options& options,
                    const Launch& launch,
                    bool (*reach)(Session&, Plan&),
                    Millis window,
                    const std::string& name,
                    std::string& failure) {
    // Every call starts a new program, so no measurement inherits state from an earlier one. Each
    // failing step copies the session's failure text and returns default Figures.
    Session session;
    if (!Start(session, options.tools, launch)) {
        failure = session.failure;
        return {};
    }
    // Timed from the first frame; a script that drives on moves the origin.
    Plan plan;
    plan.windowLength = window;
    if (!reach(session, plan)) {
        failure = session.failure;
        // A failed reach saves its picture under a separate "-failed" name, so the screen where
        // the script stopped can be checked.
        KeepShot(options, session, name + "-failed");
        return {};
    }
    Figures figures = MeasureWindow(session, plan);
    KeepShot(options, session, name);
    // The reach succeeded, so an unmeasured window can only mean that the program quit during it.
    if (!figures.measured) failure = "the program ended";
    return figures;
}

Launch LaunchOf(const Screen& screen, const Build& build) {
    Launch launch;
    // The screen's program picks the game or the editor executable, and its title; the build's
    // stage directory is the working directory.
    launch.program = screen.program == Program::Game ? build.game : build.editor;
    launch.title = screen.program == Program::Game ? kGameTitle : kEditorTitle;
    launch.workDir = build.stage;
    launch.windowManager = screen.windowManager;
    return launch;
}

// Characters other than letters and digits become underscores so the label can be part of a file
// name: screen "menu", build "main (2)", run 1 gives "menu-main__2_-1".
std::string ShotName(const char* screen, const Build& build, int run) {
    std::string label = build.label;
    for (char& c : label) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return std::string(screen) + "-" + label + "-" + std::to_string(run);
}

Figures MeasureScreen(const Options& options,
                      const Screen& screen,
                      const Build& build,
                      int run,
                      std::string& failure) {
    Launch launch = LaunchOf(screen, build);
    xkit::TempDir stressTree("trevla-bench-stress");
    if (screen.stressMap) {
        if (!MakeStressTree(build.stage, stressTree.Path())) {
            failure = "could not write the stress tree";
            return {};
        }
        // The stress-map screen runs in the temporary tree written by MakeStressTree rather than
        // in the stage directory.
        launch.workDir = stressTree.Path().string();
    }
    // Screens marked longWindow are measured over --memory-seconds, all others over --seconds.
    const double seconds = screen.longWindow ? options.memorySeconds : options.seconds;
    return MeasureOnce(options,
                       launch,
                       screen.reach,
                       ToMillis(seconds),
                       ShotName(screen.key, build, run),
                       failure);
}

// Set by the first reference run that reports a renderer, and read by Heading for the table's
// heading.
std::string rendererName;

Figures MeasureReference(const Options& options,
                         const char* mode,
                         const std::string& shotName,
                         int run,
                         std::string& failure) {
    xkit::TempDir dir("trevla-bench-reference");
    // The reference program starts in an empty temporary directory and is given the mode.
    Launch launch{options.tools.reference, {mode}, dir.Path().string(), "Trevla bench reference"};
    // The lambda captures nothing, so it converts to the function pointer MeasureOnce takes. It
    // waits up to 2000 ms for the renderer line only while the name is still unknown, and returns
    // true even without it so the run is still measured.
    auto reach = [](Session& session, Plan&) {
        if (rendererName.empty() && session.program->WaitForLine("renderer ", Millis(2000))) {
            // Keeps the text after the nine-character "renderer " prefix.
            rendererName = session.program->Lines().front().substr(9);
        }
        return true;
    };
    const std::string name = "reference-" + shotName + "-" + std::to_string(run);
    return MeasureOnce(options, launch, reach, ToMillis(options.seconds), name, failure);
}

// Each run adds its figures even when it failed, so every run has an entry. A failure keeps the
// latest failure text on the row.
void Measure(Result& result, Figures figures, const std::string& failure) {
    std::cerr << "  " << result.name << " [" << result.build << "]: " << Describe(figures)
              << (failure.empty() ? "" : " (" + failure + ")") << "\n";
    if (!failure.empty()) result.failure = failure;
    result.runs.push_back(figures);
}

// The full reference before and after the screens of a run, so that its
// median follows a machine whose load changes; the text and the cleared
// frame once.
void MeasureReferences(const Options& options, Report& report, int run, bool first) {
    // Only the full reference runs at both ends of every run. The text and cleared-frame
    // references run only at the start; later "full" runs save their pictures as "full-end".
    std::vector<std::pair<Result*, const char*>> modes{{&report.reference, "full"}};
    if (first) {
        modes.push_back({&report.referenceText, "text"});
        modes.push_back({&report.referenceClear, "clear"});
    }
    for (auto [result, mode] : modes) {
        std::string failure;
        const std::string name = std::string(mode) + (first ? "" : "-end");
        Figures figures = MeasureReference(options, mode, name, run, failure);
        Measure(*result, figures, failure);
    }
}

// Returns null when no row has that screen and build.
Result* FindResult(Report& report, const std::string& screen, const std::string& build) {
    for (Result& result : report.screens) {
        if (result.screen == screen && result.build == build) return &result;
    }
    return nullptr;
}

// Both text rows of a build from one editor: this fills the open row too.
void MeasureTextRows(const Options& options,
                     const Screen& screen,
                     const Build& build,
                     Report& report,
                     Result& closed) {
    std::string failure;
    const TextPair pair =
        MeasureTextPair(options.tools, LaunchOf(screen, build), ToMillis(options.seconds), failure);
    Measure(closed, pair.closed, failure);
    if (Result* open = FindResult(report, "prompt-step", build.label)) {
        Measure(*open, pair.open, failure);
    }
}

// Screen by screen, every build in turn, so that builds meet the same load.
void MeasureScreens(const Options& options, Report& report, int run) {
    // Rows were made from options.builds, and labels are unique after ParseArguments, so exactly
    // one build matches and build is never null.
    for (Result& result : report.screens) {
        const Build* build = nullptr;
        for (const Build& b : options.builds) {
            if (b.label == result.build) build = &b;
        }
        for (const Screen& screen : kScreens) {
            if (result.screen != screen.key) continue;
            // PromptOpen rows are not measured here: MeasureTextRows fills them while measuring
            // their PromptClosed row.
            if (screen.textRow == TextRow::PromptClosed) {
                MeasureTextRows(options, screen, *build, report, result);
            } else if (screen.textRow == TextRow::None) {
                std::string failure;
                Figures figures = MeasureScreen(options, screen, *build, run, failure);
                Measure(result, figures, failure);
            }
        }
    }
}

// Reads the 1, 5 and 15 minute load averages; if /proc/loadavg cannot be read, all three show as
// 0.00.
std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = 0, five = 0, fifteen = 0;
    in >> one >> five >> fifteen;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
    return text;
}

// Built after all runs, so that the renderer name and the load average afterwards are both known.
std::string Heading(const Options& options, const std::string& loadBefore) {
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", std::localtime(&now));
    std::ostringstream heading;
    heading << "Trevla bench, " << date << "; " << sysconf(_SC_NPROCESSORS_ONLN) << " cores, "
            << (rendererName.empty() ? "unknown renderer" : rendererName) << "; load average "
            << loadBefore << " before, " << LoadAverage() << " after; " << options.runs
            << (options.runs == 1 ? " run" : " runs (medians)") << ", " << options.seconds
            << " s per screen.";
    return heading.str();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // A command line that does not parse prints the usage and exits with status 2.
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: trevla_bench --build LABEL GAME EDITOR STAGE [--build ...]\n"
                     "                    [--seconds S] [--memory-seconds S] [--runs N]\n"
                     "                    [--screens KEY,...] [--shots DIR]\n";
        return 2;
    }
    const std::string loadBefore = LoadAverage();
    Report report;
    report.memorySeconds = options.memorySeconds;
    for (const Build& build : options.builds) report.builds.push_back(build.label);
    // The reference rows belong to no build, so their build is empty.
    report.reference = {"reference", "reference", "", {}, ""};
    report.referenceText = {"reference-text", "reference, 95 characters", "", {}, ""};
    report.referenceClear = {"reference-clear", "reference, cleared frame", "", {}, ""};
    // One row for each selected screen and each build, grouped by screen, which is the order
    // MeasureScreens follows.
    for (const Screen& screen : kScreens) {
        if (!Selected(options, screen)) continue;
        for (const Build& build : options.builds) {
            report.screens.push_back({screen.key, screen.name, build.label, {}, ""});
        }
    }
    for (int run = 1; run <= options.runs; ++run) {
        std::cerr << "run " << run << " of " << options.runs << "\n";
        // The references come before and after the screens in each run, so their medians reflect
        // how the machine's load changed during the run.
        MeasureReferences(options, report, run, true);
        MeasureScreens(options, report, run);
        MeasureReferences(options, report, run, false);
    }
    report.heading = Heading(options, loadBefore);
    PrintReport(std::cout, report);
    return 0;
}
