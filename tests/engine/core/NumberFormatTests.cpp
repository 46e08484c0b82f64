/*
 * Checks the text that floats, and one double, are formatted to.
 */
#include <gtest/gtest.h>

#include "engine/core/NumberFormat.h"

TEST(NumberFormat, GeneralFormatIsShortestWithoutSeparatorsOrExponent)
{
    // Negative zero loses its sign, and ten million is written in full rather than as 1e+07.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {12.0f, "12"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {-3.0f, "-3"},
        {-0.0f, "0"},
        {1234567.0f, "1234567"},
        {10000000.0f, "10000000"},
        {0.3f, "0.3"},
        {19.99f, "19.99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(FormatNumber(0.1), "0.1");
}
