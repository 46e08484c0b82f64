#pragma once
// Programmer errors: conditions only wrong code can break (an index out of range, a null
// component handed to the engine, a call in the wrong state). AS_ASSERT checks them in the
// test and debug builds (AS_ASSERTS: the build sets it to 0 for the Release and MinSizeRel types): a
// broken one prints the file, the line, the condition and the message to stderr and aborts,
// so the fault shows where it was made. Bad input (content files, the save, driver commands,
// settings) never asserts; it gets a clear error and the game goes on.
//
//   AS_ASSERT(index < childCount(), "GetChild: index out of range");
//
// With asserts off the condition is not evaluated (it must have no effect the code needs).

#ifndef AS_ASSERTS
#define AS_ASSERTS 1
#endif

[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, const char* message);

#if AS_ASSERTS
#define AS_ASSERT(condition, message)                                                                                  \
    ((condition) ? static_cast<void>(0) : ::AssertFailed(__FILE__, __LINE__, #condition, message))
#else
#define AS_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
