// The back button goes to the newest handler that takes it; handlers may remove themselves.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/BackButton.h"

class BackButtonTest : public ::testing::Test {
protected:
    // The handler list is static and the tests' lambdas capture locals by reference, so it is
    // cleared on both sides of a test: a leftover handler would touch variables that are gone.
    void SetUp() override { BackButton::Reset(); }
    void TearDown() override { BackButton::Reset(); }
};

TEST_F(BackButtonTest, NewestHandlerFirstAndFallsThroughWhenNotUsed)
{
    std::vector<int> calls;
    EXPECT_FALSE(BackButton::Press()) << "no handler: nothing happens";
    const int menu = BackButton::Add([&] {
        calls.push_back(1);
        return true;
    });
    // Returning false passes the press on: the popup, added last, is asked first and records 2,
    // then the menu records 1 and takes it.
    const int popup = BackButton::Add([&] {
        calls.push_back(2);
        return false;
    });
    EXPECT_TRUE(BackButton::Press());
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));
    BackButton::Remove(popup);
    BackButton::Remove(menu);
    calls.clear();
    EXPECT_FALSE(BackButton::Press());
    EXPECT_TRUE(calls.empty());
}

TEST_F(BackButtonTest, HandlerClosingItselfAndTheNextOneDuringAPress)
{
    // Declared before the handlers because the popup's lambda reads both ids by reference at press
    // time, after the Add calls have filled them in.
    int popup = 0, menu = 0, menuCalls = 0;
    menu = BackButton::Add([&] {
        ++menuCalls;
        return true;
    });
    popup = BackButton::Add([&] {
        BackButton::Remove(popup);
        BackButton::Remove(menu); // closed by the popup's back action: must not be asked
        return false;
    });
    EXPECT_FALSE(BackButton::Press());
    EXPECT_EQ(menuCalls, 0);
    EXPECT_EQ(BackButton::HandlerCount(), 0u);
}
