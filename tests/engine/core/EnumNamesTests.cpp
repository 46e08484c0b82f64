/*
 * Checks that one macro list yields an enum's values, names, name lookup and count.
 */
#include <gtest/gtest.h>

#include "engine/core/EnumNames.h"

namespace {
// The third argument is optional and replaces the member's name as its text.
#define SAMPLE_LIST(X)                                                                                                 \
    X(Refused, -1)                                                                                                     \
    X(Unknown, 0)                                                                                                      \
    X(Granted, 7, "granted")
enum class Sample { SAMPLE_LIST(ENUM_MEMBER) };
} // namespace
NAMED_ENUM(Sample, SAMPLE_LIST);
#undef SAMPLE_LIST

TEST(EnumNames, OneListGivesTheValuesTheNamesAndTheCount)
{
    EXPECT_EQ(static_cast<int>(Sample::Refused), -1);
    EXPECT_EQ(static_cast<int>(Sample::Granted), 7);
    EXPECT_EQ(EnumName(Sample::Refused), "Refused");
    EXPECT_EQ(EnumName(Sample::Granted), "granted"); // the list's own text
    EXPECT_EQ(EnumFromName<Sample>("granted"), Sample::Granted);
    // Lookup goes by the listed text and minds case, so the member name Granted finds nothing.
    EXPECT_EQ(EnumFromName<Sample>("Granted"), std::nullopt);
    EXPECT_EQ(EnumName(static_cast<Sample>(3)), "3"); // no name: its number
    // Counts the list's entries, not the span of values from -1 to 7.
    static_assert(EnumCount<Sample>() == 3);
}
