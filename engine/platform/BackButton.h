#pragma once
// The phone's back button, which the desktop front end maps to Escape.
//
// A screen with a back action registers a handler while it is open and removes it when it
// closes. A press goes to the most recently added handler first; a handler answers whether it
// used the press, and the next one is asked when it did not. Without a handler a press does
// nothing. Handlers may add or remove handlers while they run (the press walks a snapshot).
// Main thread only.
#include <cstddef>
#include <functional>

namespace BackButton {
using Handler = std::function<bool()>;

// Answers an id for Remove (never 0).
int Add(Handler handler);
void Remove(int id);
// The front end's press: true when a handler used it.
bool Press();
std::size_t HandlerCount();
// Forgets every handler (tests, restarts).
void Reset();
} // namespace BackButton
