/*
 * Charges process CPU time to drawing passes: Start sets a mark, and End adds the time since the
 * mark to its pass.
 */
#include "frontends/desktop/PassProfile.h"

#include <ctime>

#include "frontends/desktop/GL.h"

namespace {
double ProcessCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
} // namespace

const char* PassProfile::Name(Pass pass)
{
    switch (pass) {
    case kShadowMap: return "shadow_map";
    case kTextureCameras: return "texture_cameras";
    case kScene: return "scene";
    case kUi: return "ui";
    case kPassCount: break;
    }
    return "?";
}

void PassProfile::Start()
{
    if (!m_enabled)
        return;
    glFinish();
    m_mark = ProcessCpuSeconds();
}

void PassProfile::End(Pass pass)
{
    if (!m_enabled)
        return;
    glFinish();
    const double now = ProcessCpuSeconds();
    m_seconds[pass] += now - m_mark;
    // Moving the mark lets passes follow one another after a single Start, with no time counted
    // twice.
    m_mark = now;
}
