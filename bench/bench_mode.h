#pragma once

namespace altar::bench {

// True for "--short": every benchmark runs just long enough for its own checks. Benchmarks
// with a fixed number of rounds do one real round then.
inline bool& shortRun() {
    static bool value = false;
    return value;
}

}  // namespace altar::bench
