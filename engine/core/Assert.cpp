#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

void AssertFailed(const char* file, int line, const char* condition, const char* message)
{
    // Straight to stderr: the log's sinks may be what is broken, and nothing runs after this.
    std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}
