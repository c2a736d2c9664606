/*
 * Reads a process's CPU time, memory and parent from the Linux /proc files. CpuMs prefers the
 * per-thread schedstat run times and falls back to the clock-tick counts in /proc/PID/stat. Both
 * readers of a stat line go through StatFieldsAfterName, which cuts the line after the command
 * name so that a name holding spaces cannot shift the field numbers. A missing process gives -1
 * for CPU time, zero sizes for memory and -1 from ChildNamed.
 */
#include "process_stats.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {
namespace {

namespace fs = std::filesystem;

// Fields of /proc/PID/stat after the command name, which may hold spaces.
std::string StatFieldsAfterName(const fs::path& statFile, std::string* name = nullptr) {
    std::ifstream in(statFile);
    std::string line;
    std::getline(in, line);
    // The name runs from the first '(' to the last ')', so a name that itself holds ')' stays
    // whole; an unreadable file leaves the line empty and gives an empty result.
    const auto open = line.find('(');
    const auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return "";
    if (name != nullptr) *name = line.substr(open + 1, close - open - 1);
    return line.substr(close + 1);
}

double SchedulerMs(pid_t pid) {
    double ns = 0;
    bool any = false;
    std::error_code error;
    // Each thread's schedstat begins with its run time in nanoseconds; a missing directory sets
    // `error` and leaves the loop empty, so a vanished process gives -1.
    for (const auto& task :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        double runNs = 0;
        if (in >> runNs) {
            ns += runNs;
            any = true;
        }
    }
    return any ? ns / 1e6 : -1;
}

double TicksMs(pid_t pid) {
    std::istringstream fields(StatFieldsAfterName("/proc/" + std::to_string(pid) + "/stat"));
    // After the name: state(3) ... utime(14) stime(15), numbered as in proc(5).
    std::string field;
    double utime = 0;
    double stime = 0;
    // Counting from 3 keeps proc(5)'s numbering; if the fields run out before 15, the stream fails
    // and -1 is returned.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) utime = std::stod(field);
        if (number == 15) stime = std::stod(field);
    }
    if (!fields) return -1;
    // Ticks to milliseconds: 250 ticks at 100 ticks a second give 2500 ms.
    return (utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

double CpuMs(pid_t pid) {
    const double scheduler = SchedulerMs(pid);
    return scheduler >= 0 ? scheduler : TicksMs(pid);
}

Memory MemoryOf(pid_t pid) {
    Memory memory;
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    std::string unit;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        // Lines whose second word is not a number are skipped; a missing file leaves both sizes at
        // zero.
        if (!(fields >> key >> value)) continue;
        if (key == "VmRSS:") memory.residentKb = value;
        if (key == "RssAnon:") memory.anonymousKb = value;
    }
    return memory;
}

pid_t ChildNamed(const char* name) {
    const pid_t self = getpid();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string command;
        std::istringstream fields(StatFieldsAfterName(entry.path() / "stat", &command));
        std::string state;
        pid_t parent = 0;
        // After the name come the state (field 3) and the parent's pid (field 4); the first match
        // in /proc's listing order wins.
        if (command == name && fields >> state >> parent && parent == self) return std::stoi(pid);
    }
    return -1;
}

}  // namespace bench
