#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through its sink; echoing every line to stderr only adds noise.
    Log::SetEcho(false);
    return RUN_ALL_TESTS();
}
