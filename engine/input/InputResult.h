#pragma once
// The answer to an input request that a caller (the driver, a front end) can get wrong.
#include <string>

struct InputResult {
    bool ok = true;
    std::string error; // what was wrong, when not ok

    static InputResult Ok() { return {}; }
    static InputResult Fail(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};
