// Cost of one call: late-bound by dispatch identifier with two arguments,
// and early-bound through the interface.

#include "TestObjects.h"

#include <benchmark/benchmark.h>

using namespace com;
using namespace comtest;

// The dispatch identifier of Add is looked up once, outside the timed loop, so each iteration
// measures only Invoke with the arguments 2 and 3.
static void LateBoundCall(benchmark::State& state) {
    auto widget = Make<Widget>();
    DISPID add = DISPID_UNKNOWN;
    Check(widget->GetIDsOfNames("Add", &add));
    Variant args[] = {std::int32_t{2}, std::int32_t{3}};
    Variant result;
    for (auto _ : state) {
        Check(widget->Invoke(add, DISPATCH_METHOD, args, &result));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(LateBoundCall);

static void EarlyBoundCall(benchmark::State& state) {
    auto widget = Make<Widget>();
    _Widget* early = widget.get();
    std::int32_t result = 0;
    for (auto _ : state) {
        // A direct virtual call with the same arguments, for comparison. DoNotOptimize keeps the
        // result from being optimised away.
        Check(early->Add(2, 3, &result));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(EarlyBoundCall);
