#include <benchmark/benchmark.h>

#include "app/settings.h"

// Placeholder until the first real goals land: reading a setting is free.
static void BM_SettingLookup(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Settings::Get(Settings::Address::WebServer).size());
}
BENCHMARK(BM_SettingLookup);
