#pragma once

namespace altar {

// The number of allocations (operator new) the benchmark program has made so far.
long allocationCount();

}  // namespace altar
