/*
 * Generates interiors over the chosen types and sizes, a range of seeds, and several origins and
 * levels, and adds up what happened. SweepInteriors gives each pairing of type and size to
 * c_Sweep, which opens a session for it, works out the doors of each seed, generates them one at a
 * time and counts the results into shared totals. The HTTP client's list of sent requests is
 * shared between doors, so it is emptied before each door and read after it. RunInteriorSweep
 * prints the totals and turns the faults into the exit code.
 */
#include "interior_sweep.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/clock.h"
#include "engine/http_client.h"
#include "engine/ref.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"
#include "interior_cases.h"
#include "interior_map_checks.h"
#include "records/game_data.h"
#include "support/generator_canvas.h"
#include "sweep_progress.h"
#include "world_session.h"

namespace
{
const int k_Artifacts[] = {-1, 8008, 8002};
// Indexed by the door size value, so the order has to follow the DoorSize values.
const char* const k_SizeNames[] = {"content", "smallest", "360"};

// The map holding the door: its template and floor (0 and 0: the world map).
struct s_Origin
{
    int templateID;
    int floor;
};

// Picks the maps that the doors of one seed stand on. Except for types 10 and 14, the floor turns
// with the seed through 1 to 3, so three consecutive seeds cover them all.
std::vector<s_Origin> OriginsOf(const s_InteriorCase& c, int seed)
{
    if (c.type == 10)
    {
        // Ten origins for any seed: the world map and floors 1 to 9.
        std::vector<s_Origin> floors = {{0, 0}};
        for (int floor = 1; floor <= 9; floor++)
            floors.push_back({c.templateID, floor});
        return floors;
    }
    if (c.type == 14)
        return {{0, 0}, {c.templateID, 1}};
    // Only stairs from a desert tower's floor lead into a desert labyrinth.
    if (c.type == 11)
        return {{c.templateID, 1 + seed % 3}, {c.templateID, 1 + (seed + 1) % 3}};
    // Seed 1 gives floor 2, seed 2 floor 3 and seed 3 floor 1.
    return {{0, 0}, {c.templateID, 1 + seed % 3}};
}

std::vector<int> LevelsOf(const s_InteriorCase& c)
{
    // These two types are tried on three levels; the others use the level of their template.
    if (c.type == 3 || c.type == 18)
        return {0, 1, 2};
    const c_MapTemplate* templ = g_Game->GetMapTemplate(c.templateID);
    return {templ ? templ->m_Level : 1};
}

// Starts from the case's own size and entry, which stay for the content size; the other two sizes
// replace both, because an entry fitted to one size need not suit another.
test_support::s_DoorFields DoorOf(const s_InteriorCase& c, int size, int level, int variant)
{
    test_support::s_DoorFields door;
    door.templateID = c.templateID;
    door.sizeX = c.sizeX;
    door.sizeY = c.sizeY;
    door.leadToX = c.entryX;
    door.leadToY = c.entryY;
    if (size == DoorSize_Smallest)
    {
        c_MapGenerator::SmallestDoor(c.type, door.sizeX, door.sizeY);
        ArrivalAt(c, door.sizeX, door.sizeY, door.leadToX, door.leadToY);
    }
    if (size == DoorSize_Largest)
    {
        door.sizeX = door.sizeY = c_MapGenerator::k_MaxMapSide;
        ArrivalAt(c, door.sizeX, door.sizeY, door.leadToX, door.leadToY);
    }
    door.mapLevel = level;
    // Called after the size is settled, since it works from the final size and the arrival found
    // so far.
    ArrivalOnLevel(c, level, door.sizeX, door.sizeY, door.leadToX, door.leadToY);
    // The variant is read as mixed digits: artifact by variant % 3, heart by the next factor of 2,
    // planned entrances by the one after, so the combinations repeat after 12. Variant 7 gives
    // artifact 8008, no heart and three planned entrances.
    door.artifact = k_Artifacts[variant % 3];
    door.mustSpawnHeartChest = (variant / 3) % 2 != 0;
    if ((variant / 6) % 2)
        door.subsequent = {{c.templateID, "PlannedA"}, {c.templateID, "PlannedB"}, {c.templateID, "PlannedC"}};
    return door;
}

// Names the seed, origin and options behind a door, so that a listed fault can be traced to the
// door that caused it. Text beyond 199 characters is cut off.
std::string Describe(const s_InteriorCase& c, int size, int seed, const s_Origin& origin,
                     const test_support::s_DoorFields& door)
{
    char text[200];
    snprintf(text, sizeof(text), "type %i template %i size %s seed %i from %i floor %i level %i artifact %i heart %i planned %zu",
             c.type, c.templateID, k_SizeNames[size], seed, origin.templateID, origin.floor, door.mapLevel,
             door.artifact, door.mustSpawnHeartChest, door.subsequent.size());
    return text;
}

// Leaves out seed, origin and level, so all doors of one type and size add up under one key.
std::string CaseName(const s_InteriorCase& c, int size)
{
    return "type " + std::to_string(c.type) + " size " + k_SizeNames[size];
}

// The features named by the ProtectionCounter events sent since the last
// call ("TemplateID_T_Size_S_TypeW_Feature": the part after the world type).
std::vector<std::string> TakeProtectionFeatures()
{
    std::vector<std::string> features;
    const std::string key = "statname=ProtectionCounter&statvalue=";
    eng::HttpClient* client = eng::HttpClient::getInstance();
    for (const eng::HttpSentRequest& request : client->sentRequests())
    {
        size_t at = request.url.find(key);
        if (at == std::string::npos)
            continue;
        std::string value = request.url.substr(at + key.size());
        // Cuts at the next parameter; without a '&' the find gives npos and the whole rest stays.
        value = value.substr(0, value.find('&'));
        size_t type = value.find("_Type");
        // The search starts one past the match to skip the underscore of "_Type" itself.
        // "TemplateID_7_Size_40_Type2_Chest" gives "Chest"; a value without that pattern is kept
        // whole.
        size_t cut = type == std::string::npos ? std::string::npos : value.find('_', type + 1);
        features.push_back(cut == std::string::npos ? value : value.substr(cut + 1));
    }
    // Drops the other requests too, so the next call sees only what was sent after this one.
    client->clearSentRequests();
    return features;
}

// Holds the options and totals by reference, so both must outlive it. The progress pointer may be
// null.
class c_Sweep
{
public:
    c_Sweep(const s_InteriorSweepOptions& options, s_InteriorSweepTotals& totals, c_SweepProgress* progress)
        : m_Options(options), m_Totals(totals), m_Progress(progress)
    {
    }

    // Every door of one Type and size, in one session of its own.
    bool Run(const s_InteriorCase& c, int size)
    {
        std::string folder = m_Options.out + "/interiors-" + std::to_string(c.type) + "-" + std::to_string(size);
        // A save left by an earlier run would keep the session from beginning.
        std::filesystem::remove_all(folder);
        // Declared outside the block so that the session ends before its folder is removed and the
        // result is still there to return.
        bool made = false;
        {
            c_WorldSession session;
            made = session.Begin(m_Options.data, folder, s_WorldOptions());
            // A template missing from the content skips the doors but still returns true; only a
            // session that cannot begin gives false and stops the sweep.
            if (made && g_Game->GetMapTemplate(c.templateID))
                for (int seed = 1; seed <= m_Options.seeds; seed++)
                    Seed(c, size, seed);
        }
        std::filesystem::remove_all(folder);
        return made;
    }

private:
    void Seed(const s_InteriorCase& c, int size, int seed)
    {
        std::vector<s_Origin> origins = OriginsOf(c, seed);
        std::vector<int> levels = LevelsOf(c);
        // Goes up by one for each door and starts one further on for the next seed. With two
        // origins and three levels, seed 1 uses variants 0 to 5 and seed 2 uses 1 to 6, so the
        // same origin and level meet other options.
        int variant = seed - 1;
        for (const s_Origin& origin : origins)
            for (int level : levels)
            {
                // A door on a floor takes the case InteriorCaseBelow gives, which must not be null
                // here. The description and the totals then go under that case's type.
                const s_InteriorCase& door = origin.templateID == 0 ? c : *InteriorCaseBelow(c.type);
                One(door, size, seed, origin, DoorOf(door, size, level, variant++));
                // Leaves both loops, so each seed makes a single door.
                if (m_Options.firstDoorOnly)
                    return;
            }
    }

    void One(const s_InteriorCase& c, int size, int seed, const s_Origin& origin, test_support::s_DoorFields door)
    {
        std::string what = Describe(c, size, seed, origin, door);
        if (m_Progress)
            m_Progress->At(m_Totals.interiors, what);
        test_support::MakeCurrentMap(origin.templateID == 0 ? "worldmap" : "FloorAbove", origin.templateID, origin.floor);
        char name[20];
        snprintf(name, sizeof(name), "Zone%i", g_GameData->GetNextZoneIDName());
        g_GameData->SetNextZoneIDName(g_GameData->GetNextZoneIDName() + 1);
        door.name = name;
        // Faults are grouped by their text, with the door's description added under it, so one
        // fault shared by many doors stays one entry.
        auto fault = [this, &what](const std::string& text) { m_Totals.faults[text].push_back(what); };
        c_PopulationChecks population(fault);
        c_CheckedInterior gen(population, fault);
        // Read before generating, while the slot is still free, so that the same slot can be
        // released afterwards.
        int slot = g_GameData->GetAvailableMapSpawnID();
        // The result is dropped on purpose: this clears earlier requests so that Count sees only
        // those of this door.
        TakeProtectionFeatures();
        // Seeded after the setup and just before the door is generated, so random draws made for
        // earlier doors do not carry over into this one.
        eng::Random::seed((unsigned int)seed);
        auto start = std::chrono::steady_clock::now();
        bool stored = gen.Generate(name, test_support::MakeDoor(5, 5, door));
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        eng::AutoreleasePool::drain();
        Count(c, size, what, gen, stored, ms, fault);
        // The next door finds the same spawn slot free.
        g_GameData->SetMapSpawnIDUsed(slot, false);
    }

    // Runs once a door. It reads the protection features through a call that also clears them, so
    // a second count of the same door would find none.
    template <class Fault>
    void Count(const s_InteriorCase& c, int size, const std::string& what, const c_CheckedInterior& gen, bool stored,
               double ms, Fault& fault)
    {
        m_Totals.interiors++;
        m_Totals.stored += stored;
        // A refused door is a fault at any size. A map made but not stored is a fault except at
        // the largest size, where it is only counted.
        if (!gen.m_Kept.kept)
            fault("the door was refused");
        else if (!stored && size != DoorSize_Largest)
            fault("the interior was not stored");
        else if (!stored)
            m_Totals.madeNotStored++;
        for (const auto& hit : gen.m_BoundHits)
            m_Totals.boundHits[hit.first] += hit.second;
        for (const auto& stat : gen.m_StatsSent)
        {
            m_Totals.stats[stat.first] += stat.second;
            m_Totals.statCases[stat.first][CaseName(c, size)] += stat.second;
            // Keeps the first three doors as examples; the counts above still cover them all.
            std::vector<std::string>& doors = m_Totals.statDoors[stat.first];
            if (doors.size() < 3)
                doors.push_back(what);
        }
        for (const std::string& feature : TakeProtectionFeatures())
            m_Totals.protections[feature][CaseName(c, size)]++;
        // The content names every object its rules and layouts ask for.
        for (int object : gen.m_MissingObjects)
            fault("object " + std::to_string(object) + " has no definition");
        // A new key starts at 0, so the first door's time takes its place.
        double& slowest = m_Totals.slowest[CaseName(c, size)];
        slowest = std::max(slowest, ms);
    }

    const s_InteriorSweepOptions& m_Options;
    s_InteriorSweepTotals& m_Totals;
    c_SweepProgress* m_Progress;
};
}

// Stops at the first session that cannot begin, leaving in totals what was counted so far. A type
// without a case is skipped and does not fail the sweep.
bool SweepInteriors(const s_InteriorSweepOptions& options, s_InteriorSweepTotals& totals, c_SweepProgress* progress)
{
    c_Sweep sweep(options, totals, progress);
    for (int type : options.types)
    {
        const s_InteriorCase* c = InteriorCaseOf(type);
        if (!c)
            continue;
        for (int size : options.sizes)
            if (!sweep.Run(*c, size))
                return false;
    }
    return true;
}

int RunInteriorSweep(const s_InteriorSweepOptions& options)
{
    s_InteriorSweepTotals totals;
    c_SweepProgress progress("interiors", -1);
    if (!SweepInteriors(options, totals, &progress))
    {
        fprintf(stderr, "gen_world: cannot make a save under %s\n", options.out.c_str());
        return 1;
    }
    printf("interiors: %d, stored %d, made but not stored (360 x 360) %d\n", totals.interiors, totals.stored,
           totals.madeNotStored);
    for (const auto& fault : totals.faults)
    {
        printf("  fault x%zu: %s\n", fault.second.size(), fault.first.c_str());
        for (size_t i = 0; i < fault.second.size() && i < 3; i++)
            printf("    %s\n", fault.second[i].c_str());
    }
    if (totals.boundHits.empty())
        printf("bound hits: none\n");
    for (const auto& hit : totals.boundHits)
        printf("bound hit: %s x%d\n", hit.first.c_str(), hit.second);
    // Count fills stats, statCases and statDoors together, so each event listed here has entries
    // in the other two.
    for (const auto& stat : totals.stats)
    {
        printf("statistics event: %s x%d\n", stat.first.c_str(), stat.second);
        for (const auto& by : totals.statCases[stat.first])
            printf("    %s x%d\n", by.first.c_str(), by.second);
        for (const std::string& door : totals.statDoors[stat.first])
            printf("    %s\n", door.c_str());
    }
    for (const auto& feature : totals.protections)
        for (const auto& by : feature.second)
            printf("ProtectionCounter %s: %s x%d\n", feature.first.c_str(), by.first.c_str(), by.second);
    for (const auto& slow : totals.slowest)
        printf("slowest %s: %.3f ms\n", slow.first.c_str(), slow.second);
    // Refused doors and unexpected failures to store are already among the faults, so this one
    // test covers them; the made but not stored count does not affect the result.
    return totals.faults.empty() ? 0 : 1;
}
