// Wildcard matching is run for every file of every folder a library scan lists.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/files/Files.h"

#include "bench/References.h"

namespace {

// A thousand names, 100000 to 100999; every third one (i % 3 == 0) ends " house.cbm", the rest
// ".CBM", so the pattern meets both spellings of the extension.
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i)
        names.push_back(std::to_string(100000 + i) + (i % 3 ? ".CBM" : " house.cbm"));
    return names;
}

// The reference: a plain prefix compare over the same names.
int PrefixHits(const std::vector<std::string>& names)
{
    // Only i = 123 yields a name starting "100123" ("100123 house.cbm"), so this returns 1.
    int hits = 0;
    for (const std::string& n : names)
        hits += std::strncmp(n.c_str(), "100123", 6) == 0;
    return hits;
}

void BM_WildcardMatch(benchmark::State& state)
{
    const std::vector<std::string> names = Names();
    // The wildcard loop and the prefix loop are timed in the same run, the comparison reported as
    // x_prefix.
    benchref::RunAgainst(
        state, "x_prefix",
        [&] {
            int hits = 0;
            for (const std::string& n : names)
                hits += plat::WildcardMatch("100123*.CBM", n);
            // Keeps the count alive so the matching loop is not removed as unused work.
            benchmark::DoNotOptimize(hits);
        },
        [&] {
            int hits = PrefixHits(names);
            benchmark::DoNotOptimize(hits);
        });
    // Items are names tested, 1000 per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_WildcardMatch);

void BM_PrefixCompareReference(benchmark::State& state)
{
    const std::vector<std::string> names = Names();
    for (auto _ : state) {
        int hits = PrefixHits(names);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_PrefixCompareReference);

} // namespace
