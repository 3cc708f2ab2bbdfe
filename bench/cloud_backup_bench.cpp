// The cloud backup and restore of a save.db holding an account, one game and
// the generator's 360-tile world (seed 25),
// each against raw LZ4 plus a file copy of the same bytes in the same run.
// Goals: the backup (read the copy, pack, checksum, slots) within 1.5 times
// its baseline, the restore (assemble, unpack, checks, rename) within 3 times
// (the checks reread every page). The consistent copy VACUUM INTO makes in
// memory is timed apart. The restore's baseline copy is put in place by the
// same durable rename (two fsyncs) as the restored file, reported on its own
// too: both files must reach the disk.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/save_image.h"
#include "content_pack.h"
#include "engine/file_utils.h"
#include "generator/map_generator.h"
#include "online/backup_reader.h"
#include "support/save_fixture.h"
#include "world_session.h"

namespace
{
using Clock = std::chrono::steady_clock;
const double k_BackupGoal = 1.5;
const double k_RestoreGoal = 3.0;
const unsigned int k_WorldSeed = 25;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

std::string Folder(const char* name)
{
    std::string folder = std::filesystem::temp_directory_path().string() + "/hollowmere-bench-" + name + "-" +
                         std::to_string(getpid()) + "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A new file, as the slots are stored.
void WriteFile(const std::string& path, const char* bytes, size_t size)
{
    std::filesystem::remove(path);
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return;
    fwrite(bytes, 1, size, file);
    fclose(file);
}

std::string ReadWhole(const std::string& path)
{
    std::string bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    fseek(file, 0, SEEK_SET);
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    size_t got = bytes.empty() ? 0 : fread(&bytes[0], 1, bytes.size(), file);
    bytes.resize(got);
    fclose(file);
    return bytes;
}

// The generator's 360 x 360 world of seed 25 as the game stores it (every block
// row of the world map), then the fixture account and its game's records.
void PrepareSave(const std::string& folder)
{
    std::filesystem::remove_all(folder);
    {
        c_WorldSession session;
        s_WorldOptions options;
        options.size = 2;
        options.seed = k_WorldSeed;
        session.Begin(ContentPack(), folder, options);
        c_MapGenerator generator;
        for (int step = 0; step <= 20; step++)
            generator.GenerateMap("worldmap", nullptr, step);
    }
    test_support::s_FixtureSave account;
    account.intoExistingFile = true;
    test_support::WriteFixtureSave(folder, account);
    eng::FileUtils::getInstance()->setWritablePath(folder);
}

// The store's slots assembled, unpacked and put in place of save.db.
bool RestoreSlots(const std::string& store)
{
    std::string metadata = ReadWhole(store + "cloud-HollowmereSaveGameMetaData");
    c_BackupReader reader;
    if (reader.ReadMetadata(metadata.data(), static_cast<int>(metadata.size())) != SaveImage::e_Refusal::None)
        return false;
    std::vector<char> image(static_cast<size_t>(reader.m_TotalSize));
    for (int index = 0; index < reader.m_NbChunk; ++index)
    {
        char slot[40];
        c_BackupReader::ChunkSlot(index, slot, sizeof(slot));
        std::string chunk = ReadWhole(store + "cloud-" + slot);
        if (reader.CheckChunk(index, static_cast<int>(chunk.size())) != SaveImage::e_Refusal::None)
            return false;
        memcpy(image.data() + reader.ChunkOffset(index), chunk.data(), chunk.size());
    }
    int length = 0;
    SaveImage::e_Refusal refusal = SaveImage::e_Refusal::None;
    char* file = reader.Unpack(image.data(), length, refusal);
    bool replaced = file && SaveImage::ReplaceDatabase(file, length);
    delete[] file;
    return replaced;
}

void Report(benchmark::State& state, double ours, double baseline, double goal)
{
    double ratio = ours / baseline;
    state.counters["lz4_and_copy_ms"] = baseline * 1e3 / state.iterations();
    state.counters["ratio_to_lz4"] = ratio;
    state.counters["ratio_to_goal"] = ratio / goal;
}
}

static void BM_CloudBackup(benchmark::State& state)
{
    std::string folder = Folder("backup");
    std::string store = Folder("backup-store");
    PrepareSave(folder);
    std::string file = ReadWhole(folder + "save.db");
    std::vector<char> lz4Out(static_cast<size_t>(LZ4_compressBound(static_cast<int>(file.size()))));
    double ours = 0;
    double baseline = 0;
    double vacuum = 0;
    double total = 0;
    int packedLength = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        int compressed = LZ4_compress_default(file.data(), lz4Out.data(), static_cast<int>(file.size()),
                                              static_cast<int>(lz4Out.size()));
        benchmark::DoNotOptimize(compressed);
        WriteFile(store + "copy", file.data(), file.size());
        baseline += Seconds(start);

        // The consistent copy, as PackDatabase makes it.
        start = Clock::now();
        SaveImage::c_DatabaseCopy copy;
        copy.Make();
        vacuum += Seconds(start);

        // The backup's own work on that copy: read, pack, checksum, slots.
        start = Clock::now();
        uint32_t checksum = 0;
        char* packed = copy.Pack(packedLength, &checksum);
        test_support::StoreCloudSlots(store, packed, packedLength, checksum);
        delete[] packed;
        double elapsed = Seconds(start);
        ours += elapsed;
        state.SetIterationTime(elapsed);

        start = Clock::now();
        packed = SaveImage::PackDatabase(packedLength, &checksum);
        test_support::StoreCloudSlots(store, packed, packedLength, checksum);
        delete[] packed;
        total += Seconds(start);
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
    state.counters["packed_bytes"] = packedLength;
    state.counters["vacuum_into_ms"] = vacuum * 1e3 / state.iterations();
    state.counters["backup_with_copy_ms"] = total * 1e3 / state.iterations();
    Report(state, ours, baseline, k_BackupGoal);
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(store);
}
BENCHMARK(BM_CloudBackup)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_CloudRestore(benchmark::State& state)
{
    std::string source = Folder("restore-source");
    std::string store = Folder("restore-store");
    std::string target = Folder("restore-target");
    PrepareSave(source);
    int packedLength = 0;
    uint32_t checksum = 0;
    char* packed = SaveImage::PackDatabase(packedLength, &checksum);
    test_support::StoreCloudSlots(store, packed, packedLength, checksum);
    int fileLength = 0;
    char* file = SaveImage::Unpack(packed, packedLength, fileLength);
    std::vector<char> lz4Out(static_cast<size_t>(fileLength));
    eng::FileUtils::getInstance()->setWritablePath(target);
    double ours = 0;
    double baseline = 0;
    double durable = 0;
    bool restored = true;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        int produced = LZ4_decompress_safe(packed + 4, lz4Out.data(), packedLength - 4, fileLength);
        benchmark::DoNotOptimize(produced);
        WriteFile(target + "copy", file, static_cast<size_t>(fileLength));
        baseline += Seconds(start);

        // What the rename alone costs: the file and its folder reach the disk.
        start = Clock::now();
        eng::FileUtils::getInstance()->renameFile(target + "copy", target + "renamed");
        double rename = Seconds(start);
        durable += rename;
        baseline += rename;

        start = Clock::now();
        restored = RestoreSlots(store) && restored;
        double elapsed = Seconds(start);
        ours += elapsed;
        state.SetIterationTime(elapsed);
    }
    if (!restored)
        state.SkipWithError("a restore was refused");
    state.counters["file_bytes"] = fileLength;
    state.counters["durable_rename_ms"] = durable * 1e3 / state.iterations();
    Report(state, ours, baseline, k_RestoreGoal);
    delete[] packed;
    delete[] file;
    std::filesystem::remove_all(source);
    std::filesystem::remove_all(store);
    std::filesystem::remove_all(target);
}
BENCHMARK(BM_CloudRestore)->UseManualTime()->Unit(benchmark::kMillisecond);
