#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace altar::testing {

// What a test helper could not find. The test framework catches it, reports its text as the
// failure of the running test and goes on with the next test.
class MissingInTest : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The fatal check of helpers that hand out a reference: the object, or the end of the running
// test with "missing: <what>", so one regression fails one test instead of crashing the whole
// test program on a null dereference.
template <class T>
T& require(T* found, const std::string& what) {
    if (found == nullptr) {
        throw MissingInTest("missing: " + what);
    }
    return *found;
}

// The same for a value that may be absent.
template <class T>
T require(std::optional<T> found, const std::string& what) {
    if (!found) {
        throw MissingInTest("missing: " + what);
    }
    return std::move(*found);
}

}  // namespace altar::testing
