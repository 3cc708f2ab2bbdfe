/*
 * Generates a world for each combination of size, type, level, forced flag and seed, each in a
 * session and folder of its own, then runs the interiors in the same session. Add and AddInteriors
 * fold the results into one s_Totals before the world is discarded, and Print writes the summary
 * at the end. The return value is 0 only when there are no faults, no open edge cells and no
 * BugMap events.
 */
#include "world_sweep.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "generator/map_generator.h"
#include "structure_checks.h"
#include "sweep_progress.h"
#include "world_checks.h"
#include "world_interiors.h"
#include "world_session.h"

namespace
{
// The terrain's own steps (the others are the structures', population and
// the writers').
const int k_TerrainSteps[] = {0, 1, 3, 4, 5, 6, 7, 8, 10, 12, 18};

// The counts are summed over all worlds, except largestPasses, which keeps the highest value seen,
// and the step times, which are kept by world size.
struct s_Totals
{
    int worlds = 0;
    int failed = 0;
    int openEdgeCells = 0;
    int bugMaps = 0;
    int interiors = 0;
    size_t objects = 0;
    size_t monsters = 0;
    size_t chests = 0;
    size_t villagers = 0;
    std::map<std::string, int> faults;
    std::map<std::string, int> boundHits;
    std::map<std::string, int> largestPasses;
    std::map<std::string, int> stats;
    // Per world size: the slowest terrain step seen and its time, and each
    // world's slowest terrain step time.
    std::map<int, std::pair<int, double>> slowest;
    std::map<int, std::vector<double>> worldSlowest;
    // The structures' own checks, give-ups by feature and what the worlds held.
    s_SweepCounts structures;
};

void AddPopulation(s_Totals& totals, const c_PopulationChecks& population)
{
    totals.objects += population.m_Objects;
    totals.monsters += population.m_Monsters;
    totals.chests += population.m_Chests;
    totals.villagers += population.m_Villagers;
}

// The prefix keeps an interior's fault apart from a world's fault with the same text.
void AddInteriors(s_Totals& totals, const c_InteriorChecks& interiors)
{
    totals.interiors += interiors.m_Interiors;
    AddPopulation(totals, interiors.m_Population);
    for (const std::string& fault : interiors.m_Faults)
        totals.faults["interior: " + fault]++;
    for (const auto& hit : interiors.m_BoundHits)
        totals.boundHits[hit.first] += hit.second;
    for (const auto& stat : interiors.m_StatsSent)
        totals.stats[stat.first] += stat.second;
}

void Add(s_Totals& totals, const c_CheckedGenerator& gen, const c_WorldChecks& checks, int size)
{
    totals.worlds++;
    // The condition adds one however many faults the world has.
    totals.failed += !checks.m_Faults.empty() || !gen.m_Counts.faults.empty();
    // This counts worlds, so the number of records behind a fault is left out here; the
    // generator's counts go to the structures' totals.
    for (const auto& fault : gen.m_Counts.faults)
        totals.faults[fault.first]++;
    totals.structures.Add(gen.m_Counts);
    AddPopulation(totals, checks.m_Population);
    totals.openEdgeCells += checks.m_OpenEdgeCells;
    totals.bugMaps += checks.m_BugMaps;
    for (const std::string& fault : checks.m_Faults)
        totals.faults[fault]++;
    for (const auto& hit : gen.m_BoundHits)
        totals.boundHits[hit.first] += hit.second;
    // Passes of 4, 7 and 5 in three worlds leave 7.
    for (const auto& loop : gen.m_LargestPasses)
        totals.largestPasses[loop.first] = std::max(totals.largestPasses[loop.first], loop.second);
    for (const auto& stat : gen.m_StatsSent)
        totals.stats[stat.first] += stat.second;
    // A size seen for the first time starts at step 0 with 0 ms, so the first measured time above
    // zero replaces it.
    std::pair<int, double>& slowest = totals.slowest[size];
    double world = 0;
    for (int step : k_TerrainSteps)
    {
        // A refused step ends the list of times early. After a refusal at step 7 there are eight
        // entries, and steps 8 and up are skipped.
        if (step >= (int)checks.m_StepTimes.size())
            continue;
        world = std::max(world, checks.m_StepTimes[step]);
        if (checks.m_StepTimes[step] > slowest.second)
            slowest = {step, checks.m_StepTimes[step]};
    }
    // One entry is added for each world, which gives Print its median.
    totals.worldSlowest[size].push_back(world);
}

void Print(const s_Totals& totals)
{
    printf("worlds: %d, failing a check: %d; interiors: %d\n", totals.worlds, totals.failed, totals.interiors);
    printf("population: %zu object spawns, %zu monster spawns, %zu chests, %zu villagers\n", totals.objects,
           totals.monsters, totals.chests, totals.villagers);
    for (const auto& fault : totals.faults)
        printf("  fault in %d worlds: %s\n", fault.second, fault.first.c_str());
    // Two events in 25 worlds come out as 80 per 1000; with no worlds the factor is 0 instead of a
    // division by zero.
    double per1000 = totals.worlds ? 1000.0 / totals.worlds : 0;
    printf("open outer cells after step 18: %d (%.1f per 1000 worlds)\n", totals.openEdgeCells,
           totals.openEdgeCells * per1000);
    printf("BugMap events: %d (%.1f per 1000 worlds)\n", totals.bugMaps, totals.bugMaps * per1000);
    for (const auto& event : totals.structures.events)
        printf("structure report: %s x%d (%.1f per 1000 worlds)\n", event.first.c_str(), event.second,
               event.second * per1000);
    for (const auto& held : totals.structures.held)
        printf("structures held: %s %d\n", held.first.c_str(), held.second);
    if (totals.boundHits.empty())
        printf("bound hits: none\n");
    for (const auto& hit : totals.boundHits)
        printf("bound hit: %s x%d\n", hit.first.c_str(), hit.second);
    for (const auto& loop : totals.largestPasses)
        printf("largest pass count: %s %d\n", loop.first.c_str(), loop.second);
    for (const auto& stat : totals.stats)
        printf("statistics event: %s x%d\n", stat.first.c_str(), stat.second);
    for (const auto& size : totals.slowest)
    {
        // Sorting needs a copy because the totals are const. Add fills both maps for a size, so
        // the lookup succeeds and the list is not empty. With four worlds the value taken is the
        // third smallest, since 4 / 2 is index 2.
        std::vector<double> times = totals.worldSlowest.at(size.first);
        std::sort(times.begin(), times.end());
        printf("world size %d: slowest terrain step %d, %.3f ms; a world's slowest terrain step %.3f ms in the median\n",
               size.first, size.second.first, size.second.second, times[times.size() / 2]);
    }
}
}

int RunSweep(const s_SweepOptions& options)
{
    s_Totals totals;
    int run = 0;
    // The factor 2 stands for the forced loop. Three sizes, three types, two levels and ten seeds
    // make 360 worlds.
    int total = (int)(options.sizes.size() * options.types.size() * options.levels.size()) * 2 * options.seeds;
    // The reporter lives until the function returns, so its destructor also stops the thread on
    // the early return below.
    c_SweepProgress progress("worlds", total);
    for (int size : options.sizes)
        for (int type : options.types)
            for (int level : options.levels)
                for (int forced = 0; forced <= 1; forced++)
                    for (int seed = 1; seed <= options.seeds; seed++)
                    {
                        s_WorldOptions world;
                        world.size = size;
                        world.type = type;
                        // One level drives the four terrain options and the monsters together,
                        // which keeps the number of combinations down to one loop.
                        world.river = world.island = world.mountain = world.forest = level;
                        world.monsters = level;
                        world.forceDesert = world.forceSnow = world.forceDino = forced;
                        world.hardcore = forced;
                        world.seed = (unsigned int)seed;
                        char what[120];
                        snprintf(what, sizeof(what), "size %d type %d level %d forced %d seed %d", size, type, level,
                                 forced, seed);
                        // The case number is passed before it is raised, so it equals the number
                        // of worlds already finished: 0 for the first, whose folder is sweep-0.
                        progress.At(run, what);
                        std::string folder = options.out + "/sweep-" + std::to_string(run++);
                        // A folder left by an earlier sweep must go, because Begin refuses one
                        // that holds a save.db.
                        std::filesystem::remove_all(folder);
                        {
                            // This block ends the session before the folder is removed. The
                            // generator and the checks are declared after the session, so they are
                            // destroyed before the globals it owns.
                            c_WorldSession session;
                            // A session that cannot be made ends the whole sweep with 1, without
                            // printing the totals.
                            if (!session.Begin(options.data, folder, world))
                            {
                                fprintf(stderr, "gen_world: cannot make %s\n", folder.c_str());
                                return 1;
                            }
                            c_CheckedGenerator gen;
                            c_WorldChecks checks;
                            // The result can be ignored because a refused step is already among
                            // the faults, and Add copes with the shorter list of times.
                            checks.Generate(gen, "worldmap");
                            Add(totals, gen, checks, size);
                            // Only the first fault is printed for a world, with those of
                            // c_WorldChecks ahead of the generator's; the totals hold the rest.
                            std::vector<std::string> faults = checks.m_Faults;
                            for (const auto& fault : gen.m_Counts.faults)
                                faults.push_back(fault.first);
                            if (!faults.empty())
                                printf("size %d type %d level %d forced %d seed %d: %s\n", size, type, level, forced,
                                       seed, faults[0].c_str());
                            c_InteriorChecks interiors;
                            // The case number was raised above, so the first case with seed 1
                            // passes 2. Adding it makes equal seeds in different combinations
                            // reach different floors and chest flags.
                            interiors.Run((unsigned int)seed + (unsigned int)run);
                            AddInteriors(totals, interiors);
                            totals.failed += !interiors.m_Faults.empty();
                            if (!interiors.m_Faults.empty())
                                printf("size %d type %d level %d forced %d seed %d, an interior: %s\n", size, type,
                                       level, forced, seed, interiors.m_Faults[0].c_str());
                        }
                        std::filesystem::remove_all(folder);
                    }
    Print(totals);
    return totals.failed == 0 && totals.openEdgeCells == 0 && totals.bugMaps == 0 ? 0 : 1;
}
