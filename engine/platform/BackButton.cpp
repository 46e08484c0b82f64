/*
 * Keeps a list of callbacks in the order they were added and offers a press to them from newest to
 * oldest until one answers true. The id from Add identifies an entry in Remove and Press.
 */
#include "engine/platform/BackButton.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
struct Entry {
    int id;
    BackButton::Handler handler;
};
std::vector<Entry>& Handlers()
{
    static std::vector<Entry> handlers;
    return handlers;
}
int g_nextId = 0;
} // namespace

namespace BackButton {
int Add(Handler handler)
{
    const int id = ++g_nextId;
    Handlers().push_back({id, std::move(handler)});
    return id;
}

void Remove(int id)
{
    auto& h = Handlers();
    h.erase(std::remove_if(h.begin(), h.end(), [id](const Entry& e) { return e.id == id; }), h.end());
}

bool Press()
{
    const std::vector<Entry> snapshot = Handlers();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const auto& live = Handlers();
        // A handler that ran earlier in this press may have removed this one, so the copied entry
        // is looked up by id in the live list.
        const bool stillThere = std::any_of(live.begin(), live.end(), [&](const Entry& e) { return e.id == it->id; });
        if (stillThere && it->handler && it->handler())
            return true;
    }
    return false;
}

std::size_t HandlerCount() { return Handlers().size(); }

// The id counter keeps running, so an id handed out before the reset does not match a handler
// added after it.
void Reset() { Handlers().clear(); }
} // namespace BackButton
