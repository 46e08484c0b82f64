/*
 * Measures a fixed number of frames after a warm-up and formats the result as JSON. AfterFrame
 * must see the frame numbers in order: the last warm-up frame sets the starting clocks, later
 * frames add their times, and the last one fixes the totals. Report divides by the frame count, so
 * it belongs after AfterFrame has returned true.
 */
#include "frontends/desktop/DesktopBench.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

namespace {
// Reads a POSIX clock as seconds: 2 s and 500000000 ns give 2.5. The process clock adds up the CPU
// time of every thread, so it can run faster than real time.
double CpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}
} // namespace

// Keeps the moment twice: as an offset from the process start, and as Unix time in milliseconds,
// which can be set against timestamps taken outside the process.
void DesktopBench::FirstFrame(double sinceStart)
{
    m_firstFrameSeconds = sinceStart;
    m_firstFrameUnixMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
}

bool DesktopBench::AfterFrame(int frame, double seconds, const std::string& state)
{
    if (!enabled())
        return false;
    // The baseline is taken after frame 10, so that frame's own cost stays out. With 100 timed
    // frames, frames 11 to 110 are measured and the call for frame 110 returns true.
    if (frame == kWarmup) {
        m_start = Clock::now();
        m_cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        m_lastCpu = m_cpuStart;
        m_threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    } else if (frame > kWarmup) {
        m_frameTimes.push_back(seconds);
        const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        StateFigures& figures = m_states[state];
        ++figures.frames;
        // Charges the CPU time since the previous call, including work between frames, to the
        // state given now.
        figures.cpu += cpu - m_lastCpu;
        m_lastCpu = cpu;
    }
    if (frame < kWarmup + m_frames)
        return false;
    m_wall = std::chrono::duration<double>(Clock::now() - m_start).count();
    m_cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - m_cpuStart;
    m_mainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - m_threadStart;
    return true;
}

std::string DesktopBench::Report(const Figures& figures) const
{
    std::vector<double> times = m_frameTimes;
    std::sort(times.begin(), times.end());
    // With 200 sorted times this picks index 190. The index stays below the size for any non-empty
    // list.
    const double p95 = times.empty() ? 0 : times[times.size() * 95 / 100];
    // Linux gives ru_maxrss in kilobytes, hence the division by 1024 below.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const int n = m_frames;
    nlohmann::json report = {{"frames", n},
                             {"width", figures.width},
                             {"height", figures.height},
                             {"msaa", figures.msaa},
                             {"renderer", figures.renderer},
                             {"first_frame_ms", m_firstFrameSeconds * 1000.0},
                             {"first_frame_unix_ms", m_firstFrameUnixMs},
                             {"cpu_ms_per_frame", m_cpu * 1000.0 / n},
                             {"main_thread_cpu_ms_per_frame", m_mainCpu * 1000.0 / n},
                             {"wall_ms_per_frame", m_wall * 1000.0 / n},
                             {"p95_frame_ms", p95 * 1000.0},
                             {"peak_rss_mb", usage.ru_maxrss / 1024.0},
                             {"draw_calls", figures.drawCalls},
                             {"pictures", figures.pictures},
                             {"pictures_made", figures.picturesMade},
                             {"pictures_released", figures.picturesReleased}};
    // Frames drawn without a state name are left out, so the frame counts by state can add up to
    // less than "frames". Each entry was counted at least once, which keeps the division sound.
    for (const auto& [state, f] : m_states)
        if (!state.empty())
            report["cpu_ms_per_frame_by_state"][state] = {{"frames", f.frames},
                                                          {"cpu_ms_per_frame", f.cpu * 1000.0 / f.frames}};
    for (const auto& [pass, ms] : figures.passMs)
        report["pass_cpu_ms_per_frame"][pass] = ms / n;
    return nlohmann::json{{"bench", report}}.dump();
}
