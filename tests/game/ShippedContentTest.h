#pragma once
// A test suite over the content the game ships: loaded once before the suite's first test
// (the content root pointed at the source tree's content/), dropped and the root put back
// after its last.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/Resources.h"
#include "game/core/ContentDatabase.h"

class ShippedContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_previousRoot = Resources::ContentRoot();
        Resources::SetContentRoot(AS_CONTENT_DIR);
        s_content = ContentDatabase::Load().release();
    }
    static void TearDownTestSuite()
    {
        delete s_content;
        s_content = nullptr;
        Resources::SetContentRoot(s_previousRoot);
    }
    static inline ContentDatabase* s_content = nullptr;
    static inline std::filesystem::path s_previousRoot;
};
