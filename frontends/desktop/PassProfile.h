#pragma once
// CPU time spent in each pass of the frames drawn, all threads of the process counted (the
// software rasteriser's included), for the benchmark report. While on, every pass ends with
// glFinish so that its drawing is counted in it rather than in a later pass; this serialises
// the frame a little, so the report's overall figure is measured with it off. Off (the
// default) it costs nothing.
#include <array>

class PassProfile {
public:
    enum Pass { kShadowMap, kTextureCameras, kScene, kUi, kPassCount };
    static const char* Name(Pass pass);

    void SetEnabled(bool on) { m_enabled = on; }
    bool enabled() const { return m_enabled; }
    // The time from here on belongs to the next pass that ends.
    void Start();
    // Waits for the GL work so far and adds the time since the last Start or End to `pass`.
    void End(Pass pass);
    // Milliseconds in `pass` since the last Reset.
    double Milliseconds(Pass pass) const { return m_seconds[pass] * 1000.0; }
    void Reset() { m_seconds = {}; }

private:
    bool m_enabled = false;
    double m_mark = 0;
    std::array<double, kPassCount> m_seconds{};
};
