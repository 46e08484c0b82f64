#pragma once
// `--bench-frames N`: after a warm-up of kWarmup frames, the next N frames are timed (wall,
// CPU of every thread, CPU of the main thread, the 95th percentile frame) and reported as
// one JSON line {"bench": {...}} with the first frame's time and the peak resident memory,
// and the CPU time of the timed frames by the game state each was drawn in.
#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

class DesktopBench {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kWarmup = 10;

    explicit DesktopBench(int frames) : m_frames(frames) {}
    bool enabled() const { return m_frames > 0; }

    // The first frame is on screen, `sinceStart` seconds after the process started.
    void FirstFrame(double sinceStart);
    // After frame number `frame` (1 for the first) that took `seconds` of real time. True
    // once the timed frames are done: then Report.
    bool AfterFrame(int frame, double seconds, const std::string& state = {});

    struct Figures {
        int width = 0, height = 0, msaa = 0, drawCalls = 0;
        // Pictures held as textures at the end, made and released over the run.
        std::size_t pictures = 0;
        unsigned picturesMade = 0, picturesReleased = 0;
        std::string renderer;
        // CPU milliseconds of each render pass over the timed frames (AS_PASS_PROFILE=1).
        std::vector<std::pair<std::string, double>> passMs;
    };
    // The JSON line (without its newline).
    std::string Report(const Figures& figures) const;

private:
    int m_frames;
    double m_firstFrameSeconds = -1;
    long long m_firstFrameUnixMs = 0;
    Clock::time_point m_start;
    double m_cpuStart = 0, m_threadStart = 0;
    std::vector<double> m_frameTimes;
    double m_lastCpu = 0;
    struct StateFigures {
        int frames = 0;
        double cpu = 0;
    };
    std::map<std::string, StateFigures> m_states;
    // Set when the timed frames end.
    double m_wall = 0, m_cpu = 0, m_mainCpu = 0;
};
