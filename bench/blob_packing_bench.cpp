// Packing and unpacking a 64 KiB map-like blob, each against raw LZ4 on the
// same bytes in the same run. Goal: cipher and framing under 5 % on top of LZ4.
#include <benchmark/benchmark.h>
#include <lz4.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "app/blob_packing.h"
#include "map_blob.h"

namespace
{
using Clock = std::chrono::steady_clock;
const double k_GoalRatio = 1.05;

const std::string& Raw()
{
    // Made on first use and kept, so both benchmarks work on the same bytes; they ask for it
    // before their loops, outside the timed spans.
    static const std::string raw = MapLikeBytes(64 * 1024);
    return raw;
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Takes summed seconds, so it is called after the loop, once iterations() is the number of rounds
// summed. Ours at 103 against 100 for LZ4 gives a ratio of 1.03, and 1.03 / 1.05 = 0.98 to the
// goal: up to 1 meets it.
void Report(benchmark::State& state, double ours, double lz4)
{
    state.counters["lz4_us"] = benchmark::Counter(lz4 * 1e6 / state.iterations());
    state.counters["ratio_to_lz4"] = ours / lz4;
    state.counters["ratio_to_goal"] = ours / lz4 / k_GoalRatio;
}
}

static void BM_PackMapBlob(benchmark::State& state)
{
    const std::string& raw = Raw();
    int rawLength = static_cast<int>(raw.size());
    // Room for LZ4's worst case, so even incompressible input fits.
    std::vector<char> lz4Out(LZ4_compressBound(rawLength));
    double ours = 0;
    double lz4 = 0;
    int packedLength = 0;
    for (auto _ : state)
    {
        // Both sides are timed in each round, so a slower spell of the machine tends to weigh on
        // both sums.
        Clock::time_point start = Clock::now();
        int compressed = LZ4_compress_default(raw.data(), lz4Out.data(), rawLength, static_cast<int>(lz4Out.size()));
        benchmark::DoNotOptimize(compressed);
        lz4 += Seconds(start);

        start = Clock::now();
        char* blob = BlobPacking::Pack(raw.data(), rawLength, packedLength);
        benchmark::DoNotOptimize(blob);
        // Freed inside the timed span: our side carries the blob's release in each round, while
        // LZ4 reuses one buffer made before the loop.
        delete[] blob;
        double elapsed = Seconds(start);
        ours += elapsed;
        // The framework is given our time alone; LZ4's shows only through the counters.
        state.SetIterationTime(elapsed);
    }
    state.counters["packed_bytes"] = packedLength;
    Report(state, ours, lz4);
}
BENCHMARK(BM_PackMapBlob)->UseManualTime();

static void BM_UnpackMapBlob(benchmark::State& state)
{
    const std::string& raw = Raw();
    int rawLength = static_cast<int>(raw.size());
    int blobLength = 0;
    char* blob = BlobPacking::Pack(raw.data(), rawLength, blobLength);
    // The same LZ4 block, as it lies in the blob once deciphered.
    std::vector<char> block(LZ4_compressBound(rawLength));
    // Kept for the loop: a raw LZ4 block does not record its own length, and the decoder needs it
    // exactly.
    int compressed = LZ4_compress_default(raw.data(), block.data(), rawLength, static_cast<int>(block.size()));
    std::vector<char> lz4Out(rawLength);
    double ours = 0;
    double lz4 = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        int produced = LZ4_decompress_safe(block.data(), lz4Out.data(), compressed, rawLength);
        benchmark::DoNotOptimize(produced);
        lz4 += Seconds(start);

        start = Clock::now();
        int length = 0;
        char* text = BlobPacking::Unpack(blob, blobLength, length);
        benchmark::DoNotOptimize(text);
        delete[] text;
        double elapsed = Seconds(start);
        ours += elapsed;
        state.SetIterationTime(elapsed);
    }
    // Each round unpacks this same blob, so it is freed only after the loop.
    delete[] blob;
    Report(state, ours, lz4);
}
BENCHMARK(BM_UnpackMapBlob)->UseManualTime();
