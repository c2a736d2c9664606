/*
 * Measures one window: the plan's keys are played up to the window's start, a sample is taken,
 * keys go on being played to the window's end while resident memory is polled once a second, and a
 * second sample is taken. The figures are the differences between the two samples. One key index
 * is shared by both stretches, so each key is sent once, in order. TakeSample reads the counters
 * without a null check, so the session's counter file must be mapped.
 */
#include "measure.h"

#include <algorithm>
#include <thread>

#include "frame_counters.h"

namespace bench {
namespace {

struct Sample {
    Clock::time_point at;
    double cpuMs = 0;
    double xServerCpuMs = 0;
    double frames = 0;
    double swaps = 0;
    Memory memory;
};

Sample TakeSample(const Session& session, pid_t xServer) {
    Sample sample;
    sample.at = Clock::now();
    sample.cpuMs = CpuMs(session.program->Pid());
    // When no X server pid was found, it reads 0 at both ends, so its CPU difference is 0.
    sample.xServerCpuMs = xServer > 0 ? CpuMs(xServer) : 0;
    sample.frames = static_cast<double>(session.counters->counters->clears.load());
    sample.swaps = static_cast<double>(session.counters->counters->swaps.load());
    sample.memory = MemoryOf(session.program->Pid());
    return sample;
}

// Presses and releases the plan's keys that fall due before `until`,
// sleeping in between; also notes the highest resident memory once a second.
void PlayUntil(Session& session,
               const Plan& plan,
               std::size_t& next,
               Clock::time_point until,
               long* maxResidentKb) {
    // Starts at now, so memory is polled on the first pass.
    auto nextMemory = Clock::now();
    while (true) {
        const auto now = Clock::now();
        if (maxResidentKb != nullptr && now >= nextMemory) {
            *maxResidentKb = std::max(*maxResidentKb, MemoryOf(session.program->Pid()).residentKb);
            nextMemory = now + Millis(1000);
        }
        // Keys must be sorted by time. An overdue key is sent and the loop goes round again, so
        // keys that fall due together all go out before `until` ends the loop. For example, a key
        // due at 300 ms is still sent when the loop is entered at 310 ms with `until` at 500 ms.
        if (next < plan.keys.size() && plan.origin + plan.keys[next].at <= now) {
            const KeyEvent& event = plan.keys[next++];
            event.press ? session.x->PressKey(event.key) : session.x->ReleaseKey(event.key);
            continue;
        }
        if (now >= until) return;
        auto wake = until;
        if (next < plan.keys.size()) wake = std::min(wake, plan.origin + plan.keys[next].at);
        if (maxResidentKb != nullptr) wake = std::min(wake, nextMemory);
        // Sleeps to whichever comes first: the end, the next key or the next memory poll.
        std::this_thread::sleep_until(wake);
    }
}

}  // namespace

Figures MeasureWindow(Session& session, const Plan& plan) {
    const pid_t xServer = ChildNamed("Xvfb");
    std::size_t next = 0;
    const auto start = plan.origin + plan.windowStart;
    PlayUntil(session, plan, next, start, nullptr);
    const Sample first = TakeSample(session, xServer);
    Figures figures;
    figures.maxResidentKb = first.memory.residentKb;
    PlayUntil(session, plan, next, start + plan.windowLength, &figures.maxResidentKb);
    const Sample last = TakeSample(session, xServer);
    // Let go of whatever the plan still holds.
    for (const KeyEvent& event : plan.keys) {
        // Releases every key the plan presses, including keys it already released.
        if (event.press) session.x->ReleaseKey(event.key);
    }
    // A negative CPU time means it could not be read. An exit seen without waiting means the
    // program is gone. Either case leaves `measured` false.
    if (first.cpuMs < 0 || last.cpuMs < 0 || session.program->WaitExit(Millis(0))) {
        return figures;
    }
    figures.measured = true;
    figures.seconds = std::chrono::duration<double>(last.at - first.at).count();
    // For example, 120 clears at the start and 360 at the end give 240 frames.
    figures.frames = last.frames - first.frames;
    figures.swaps = last.swaps - first.swaps;
    figures.cpuMs = last.cpuMs - first.cpuMs;
    figures.xServerCpuMs = last.xServerCpuMs - first.xServerCpuMs;
    figures.atStart = first.memory;
    figures.atEnd = last.memory;
    figures.maxResidentKb = std::max(figures.maxResidentKb, last.memory.residentKb);
    figures.firstFrameMs = session.firstFrameMs;
    return figures;
}

}  // namespace bench
