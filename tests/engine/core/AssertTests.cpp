// Programmer errors stop the program where they were made, naming the file, the line, the
// condition and what went wrong.
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Assert.h"
#include "engine/scene/Scene.h"

#if AS_ASSERTS

// EXPECT_DEATH runs its statement in a child process and matches what that prints to stderr
// against a regular expression. The line number is left open as [0-9]+, so the test can move
// within the file.
TEST(AssertDeathTest, AFailedAssertNamesTheFileLineConditionAndMessage)
{
    const int children = 2;
    EXPECT_DEATH(AS_ASSERT(children < 1, "too many children"),
                 "AssertTests\\.cpp:[0-9]+: assertion failed: children < 1: too many children");
    AS_ASSERT(children == 2, "never fails"); // a kept condition lets the program go on
}

TEST(AssertDeathTest, TheEngineAssertsOnProgrammerErrors)
{
    // Each lambda makes one mistake from a fresh start and runs only in the death test's child
    // process, so its end leaves the other cases alone. The text is used as a pattern, so a
    // message with characters special to regular expressions would need escaping.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"GetChild: index out of range",
         [] {
             Scene scene;
             scene.CreateObject("Parent")->GetChild(0);
         }},
        {"EndBuild without its BeginBuild", [] { Scene().EndBuild(); }},
        {"the parent belongs to another scene",
         [] {
             Scene first, second;
             second.CreateObject("Child", first.CreateObject("Parent"));
         }},
        {"Ref: the target was destroyed",
         [] {
             Scene scene;
             GameObject* object = scene.CreateObject("Gone");
             Ref<GameObject> ref(object);
             scene.DestroyImmediate(object);
             (void)ref->name();
         }},
        {"layer: index out of range", [] { AnimatorController().layer(3); }},
    };
    for (const auto& [message, call] : cases) {
        SCOPED_TRACE(message);
        EXPECT_DEATH(call(), message);
    }
}

#endif
