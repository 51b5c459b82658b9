#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace altar {

// The mean time of one iteration of `state`, in microseconds, and (with a budget) its share of
// that budget, as counters the summary in main.cpp prints.
inline void reportAgainstBudget(benchmark::State& state, std::chrono::steady_clock::duration spent,
                                double budgetMicros) {
    const double micros = std::chrono::duration<double, std::micro>(spent).count() /
                          static_cast<double>(state.iterations());
    state.counters["us"] = micros;
    if (budgetMicros > 0) {
        state.counters["budget_us"] = budgetMicros;
        state.counters["of_budget"] = micros / budgetMicros;
    }
}

}  // namespace altar
