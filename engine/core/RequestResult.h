#pragma once
// The answer to a request that a caller (the driver, a front end) can get wrong: an input
// event to queue, a UI click, a screen size.
#include <string>

struct RequestResult {
    bool ok = true;
    std::string error; // what was wrong, when not ok

    static RequestResult Ok() { return {}; }
    static RequestResult Fail(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};
