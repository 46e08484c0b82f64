/*
 * Checks that hex colours of three, four, six and eight digits parse to floats and that other text
 * gives no value.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.h"

TEST(Color, ParseHtmlReadsTheFourHexFormsAndRefusesTheRest)
{
    EXPECT_EQ(Color::ParseHtml("#636363"), Color(99 / 255.0f, 99 / 255.0f, 99 / 255.0f, 1.0f));
    EXPECT_EQ(Color::ParseHtml("#FF000080"), Color(1, 0, 0, 128 / 255.0f));
    // A short form doubles each digit: a becomes aa, which is 170.
    EXPECT_EQ(Color::ParseHtml("#f0a"), Color(1, 0, 170 / 255.0f, 1));
    EXPECT_EQ(Color::ParseHtml("#f0a0"), Color(1, 0, 170 / 255.0f, 0));
    for (const char* bad : {"", "#", "636363", "#12345", "#GG0000", "#1234567", "red"})
        EXPECT_FALSE(Color::ParseHtml(bad).has_value()) << bad;
}
