#pragma once
// The answer to a UI request that a caller (the driver, a front end) can get wrong.
#include <string>

struct UIResult {
    bool ok = true;
    std::string error; // what was wrong, when not ok

    static UIResult Ok() { return {}; }
    static UIResult Fail(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};
