/*
 * Wraps the world generator and audits each world while it is built, step by step. Step 0 clears
 * the counts and notes the zone and lever counters; steps 0 to 18 each leave behind how many
 * entrance records exist, which later tells which step made a record. Just before step 19 the
 * records are checked in memory, after it the stored transitions are, and after step 20 the
 * statistics requests sent on the way are counted. Everything found goes into m_Counts, which can
 * be added to other worlds' counts and printed.
 */
#include "structure_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "app/hollowmere.h"
#include "engine/http_client.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/tile_template.h"
#include "records/game_data.h"
#include "stored_row_checks.h"
#include "support/interior_layouts.h"

namespace
{
const int k_ShipWall = 104000403;
const int k_CryptDoor = 110000000;
// The three tables are indexed by m_WorldSize, 0 to 2: dungeon doors that count as placed, towers
// allowed, and the heart chest budget of one step.
const int k_DoorLimits[3] = {42, 82, 120};
const int k_TowerLimits[3] = {2, 5, 7};
const int k_Budgets[3] = {16, 35, 50};
// The steps whose heart chests are held against a budget. Each must be at least 1, as the check
// also reads the record count of the step before.
const int k_StructureSteps[] = {2, 6, 8, 9, 11};

bool IsEntranceTile(int tile)
{
    // Tile -1 is an empty cell, and a template need not have the extra part, so each pointer is
    // tested before it is used.
    c_TileTemplate* templ = tile == -1 ? nullptr : g_Game->GetTileTemplate(tile);
    return templ && templ->m_Extra && templ->m_Extra->m_Entrance;
}

// "statname=NAME&statvalue=VALUE&…" of a statistics request.
bool ReadStat(const std::string& url, std::string& name, std::string& value)
{
    // False for a request that is no statistic. When no '&' follows, find gives npos and substr
    // runs to the end of the text; without a statvalue the name still counts and value stays as it
    // was.
    size_t at = url.find("sendstats2.php?statname=");
    if (at == std::string::npos)
        return false;
    size_t start = at + strlen("sendstats2.php?statname=");
    size_t end = url.find('&', start);
    name = url.substr(start, end - start);
    size_t valueAt = url.find("statvalue=", end);
    if (valueAt == std::string::npos)
        return true;
    start = valueAt + strlen("statvalue=");
    value = url.substr(start, url.find('&', start) - start);
    return true;
}

// The feature named after "_Type<n>_" in a generator report.
std::string Feature(const std::string& value)
{
    // Drops everything up to the underscore after the type number, so "A_Type12_Bridge" gives
    // "Bridge" and reports from different types fall under one key. A text without that pattern is
    // returned whole.
    size_t at = value.find("_Type");
    if (at == std::string::npos)
        return value;
    size_t underscore = value.find('_', at + 5);
    return underscore == std::string::npos ? value : value.substr(underscore + 1);
}
}

// A key not yet present starts at 0, so the two sides need not hold the same entries.
void s_SweepCounts::Add(const s_SweepCounts& other)
{
    worlds += other.worlds;
    for (const auto& entry : other.faults)
        faults[entry.first] += entry.second;
    for (const auto& entry : other.events)
        events[entry.first] += entry.second;
    for (const auto& entry : other.held)
        held[entry.first] += entry.second;
}

std::string s_SweepCounts::Report() const
{
    char line[300];
    std::string text;
    snprintf(line, sizeof(line), "worlds: %d\n", worlds);
    text += line;
    for (const auto& entry : faults)
    {
        snprintf(line, sizeof(line), "fault: %s x%d\n", entry.first.c_str(), entry.second);
        text += line;
    }
    if (faults.empty())
        text += "faults: none\n";
    for (const auto& entry : events)
    {
        snprintf(line, sizeof(line), "event: %s x%d\n", entry.first.c_str(), entry.second);
        text += line;
    }
    for (const auto& entry : held)
    {
        snprintf(line, sizeof(line), "held: %s %d\n", entry.first.c_str(), entry.second);
        text += line;
    }
    return text;
}

bool c_CheckedGenerator::GenerateMap(const char* name, c_Tile* door, int step)
{
    // A map behind a door is generated without checks: the bookkeeping below belongs to the world
    // map alone and would be spoiled by a nested run.
    if (door)
        return c_MapGenerator::GenerateMap(name, door, step);
    if (step == 0)
    {
        // All of this must happen before the base class runs step 0, so that the counters are
        // noted before this world can take a name or lever id from them.
        m_Counts = s_SweepCounts();
        m_Counts.worlds = 1;
        m_RecordsAfter.assign(21, 0);
        m_ZoneBefore = g_GameData->GetNextZoneIDName();
        m_LeverBefore = g_GameData->GetNextLeverID();
        // Clamped to 0 to 2 because it indexes the limit tables.
        m_WorldSize = std::min(2, std::max(0, g_GameData->GetWorldSize()));
        m_WorldType = g_GameData->GetWorldType();
        // Drops the requests of earlier work, so that the count at step 20 covers this world only.
        eng::HttpClient::getInstance()->clearSentRequests();
    }
    // The writers empty the records: they are checked while they stand.
    if (step == 19 && HasLayers())
        CheckRecords();
    bool done = c_MapGenerator::GenerateMap(name, door, step);
    // Running totals, not the number made by the step: the records of step n lie from
    // m_RecordsAfter[n - 1] up to, but not including, m_RecordsAfter[n].
    if (step >= 0 && step <= 18)
        m_RecordsAfter[(size_t)step] = m_Entrances.size();
    if (step == 19 && done)
        CheckStoredTransitions();
    if (step == 20)
        CountEvents();
    return done;
}

// A count of 0 or less adds nothing, so callers can pass a condition or a difference directly
// without testing it first.
void c_CheckedGenerator::Fault(const std::string& what, int count)
{
    if (count > 0)
        m_Counts.faults[what] += count;
}

int c_CheckedGenerator::StepOf(size_t record) const
{
    // The first step whose total exceeds the index made the record. With 3 records after steps 2
    // to 5 and 7 after step 6, record 4 belongs to step 6; one past the total of step 18 gives 19.
    for (int step = 0; step <= 18; step++)
        if (record < m_RecordsAfter[(size_t)step])
            return step;
    return 19;
}

int c_CheckedGenerator::TypeOf(const s_Entrances& entrance) const
{
    c_MapTemplate* map = g_Game->GetMapTemplate(entrance.TemplateID);
    // A template that carries another id than the one asked for counts as unknown, and the type is
    // then -1.
    return map && map->m_ID == entrance.TemplateID ? map->m_Type : -1;
}

void c_CheckedGenerator::CheckRecords()
{
    m_Counts.held["records"] += (int)m_Entrances.size();
    CheckPlaces();
    CheckNames();
    CheckLevers();
    CheckFeatures();
    CheckHeartChests();
    CheckDoorsReached();
}

// From the camp a player walks, and crosses water by canoe or ship where the
// world's islands or its ship call for them: every door of the map it
// reaches, from beside it or, a door in the middle row of a cliff or a
// building, from the open ground below its lower row. No mining on the world
// map: a cave door in a pocket closed all round is a fault as any other.
void c_CheckedGenerator::CheckDoorsReached()
{
    test_support::s_PlayerReach reach = test_support::PlayerReach(*this, m_EntryX, m_EntryY, false, true);
    int unreached = 0;
    // Adds 1 for each door not reached and reports the sum once; a sum of 0 leaves no entry.
    for (const s_Entrances& e : m_Entrances)
        unreached += !DoorReached(reach.seen, e.x, e.y);
    Fault("a door the camp does not reach over land or water", unreached);
}

// A door may stand in the wall or the decoration layer, so both are tried. Besides the world's
// entrance tile its deep form counts, the number times 1000 plus 900 (12 would give 12900), then
// the crypt door and any tile whose template is marked as an entrance. The cell must be on the
// map, as it is indexed without a test.
bool c_CheckedGenerator::HoldsDoor(const s_Entrances& entrance) const
{
    c_MapTemplate* world = g_Game->GetMapTemplate(m_TemplateID);
    size_t cell = Index(entrance.x, entrance.y);
    for (int tile : {m_Wall[cell], m_Deco[cell]})
    {
        if (tile == -1)
            continue;
        if (world && (tile == world->m_TileEntrance || tile == world->m_TileEntrance * 1000 + 900))
            return true;
        if (tile == k_CryptDoor || IsEntranceTile(tile))
            return true;
    }
    return false;
}

void c_CheckedGenerator::CheckPlaces()
{
    for (const s_Entrances& entrance : m_Entrances)
    {
        if (!Inside(entrance.x, entrance.y))
        {
            Fault("record off the map");
            // The remaining tests would index the layers with this cell, so a record off the map
            // ends here.
            continue;
        }
        if (entrance.leadToX < 0 || entrance.leadToY < 0 || entrance.leadToX >= entrance.SizeX ||
            entrance.leadToY >= entrance.SizeY)
            Fault("arrival outside the target map");
        // The tavern's door is taken to be its second bottom cell, whatever stands there.
        if (entrance.TemplateID != 200300 && !HoldsDoor(entrance))
            Fault("record whose cell holds no door (template " + std::to_string(entrance.TemplateID) + ")");
    }
}

void c_CheckedGenerator::CheckNames()
{
    std::set<std::string> names;
    int count = 0;
    // The names given lie from m_ZoneBefore up to, but not including, this number: from 10 to 13
    // they are Zone10, Zone11 and Zone12, and exactly three records must carry them.
    int after = g_GameData->GetNextZoneIDName();
    auto check = [&](const s_Entrances& entrance) {
        count++;
        names.insert(entrance.name);
        int zone = -1;
        if (sscanf(entrance.name, "Zone%d", &zone) != 1 || zone < m_ZoneBefore || zone >= after)
            Fault("zone name outside the counter's run");
    };
    for (const s_Entrances& entrance : m_Entrances)
    {
        check(entrance);
        // Planned deeper levels take their names from the same counter, so leaving them out would
        // make the count below fall short. Only the list directly under a world record is walked.
        for (const s_Entrances& deeper : entrance.SubsequentEntrances)
            check(deeper);
    }
    Fault("zone name given twice", count - (int)names.size());
    if (after - m_ZoneBefore != count)
        Fault("zone counter not advanced by the names given");
    m_Counts.held["zone names"] += count;
}

void c_CheckedGenerator::CheckLevers()
{
    std::set<int> ids;
    for (const s_GenerateLever& lever : m_Levers)
    {
        ids.insert(lever.ID);
        if (!Inside(lever.PosX, lever.PosY))
            Fault("lever off the map");
        // Both positions of the lever are covered, as either list may change tiles elsewhere on
        // the map.
        for (const auto* list : {&lever.TilesOn, &lever.TilesOff})
            for (const s_GenerateLeverTile& tile : *list)
                if (!Inside(tile.PosX, tile.PosY))
                    Fault("lever tile change off the map");
    }
    // The difference is the number of repeats: four levers with three ids report 1.
    Fault("lever id given twice", (int)m_Levers.size() - (int)ids.size());
    if (g_GameData->GetNextLeverID() - m_LeverBefore != (int)m_Levers.size())
        Fault("lever counter not advanced by the levers made");
    m_Counts.held["levers"] += (int)m_Levers.size();
}

void c_CheckedGenerator::CheckFeatures()
{
    int cx = m_SizeX / 2;
    int cy = m_SizeY / 2;
    std::map<int, int> byTemplate;
    std::map<int, int> byArtifact;
    std::vector<const s_Entrances*> ships;
    int towers = 0;
    int crypts = 0;
    int villageDoors = 0;
    // Start values that describe an empty range: if step 11 made no cave door, last stays below or
    // equal to first and the door check is skipped.
    size_t dungeonFirst = m_Entrances.size();
    size_t dungeonLast = 0;
    for (size_t i = 0; i < m_Entrances.size(); i++)
    {
        const s_Entrances& entrance = m_Entrances[i];
        int step = StepOf(i);
        int type = TypeOf(entrance);
        byTemplate[entrance.TemplateID]++;
        // Only positive artifacts are counted, so 0 and -1 may occur on any number of records.
        if (entrance.Artifact > 0)
            byArtifact[entrance.Artifact]++;
        c_MapTemplate* map = g_Game->GetMapTemplate(entrance.TemplateID);
        // A ship is known by the wall tile of its predefined template, not by its template id.
        if (step == 6 && type == MapTemplateType_Predefined && map && map->m_TileWall == k_ShipWall)
            ships.push_back(&entrance);
        if (step == 6 && entrance.TemplateID == 70)
            villageDoors++;
        if (step == 8 && type == MapTemplateType_Tower && entrance.Artifact == -1)
            towers++;
        if (step == 11 && type == MapTemplateType_Crypt)
            crypts++;
        if (step == 11 && (type == MapTemplateType_Cave || type == MapTemplateType_LavaCave))
        {
            // The range runs from the first cave door to one past the last, and any record in
            // between is taken as part of it.
            dungeonFirst = std::min(dungeonFirst, i);
            dungeonLast = i + 1;
        }
    }
    m_Counts.held["ships"] += (int)ships.size();
    m_Counts.held["towers"] += towers;
    m_Counts.held["crypts"] += crypts;
    m_Counts.held["walled village doors"] += villageDoors;
    if (m_WorldType == 0)
    {
        Fault("Mountain world without exactly one ship", ships.size() != 1);
        // On a 400 x 400 world the mooring is cell (392, 200). The size test comes first because
        // ships may be empty.
        if (ships.size() == 1 && (ships[0]->x != m_SizeX - 8 || ships[0]->y != m_SizeY / 2))
            Fault("Mountain world's ship not moored in the bay");
        Fault("crypt on a Mountain world", crypts);
    }
    Fault("walled village on an Island world", m_WorldType == 1 && villageDoors > 0);
    Fault("too many ships", (int)ships.size() > (m_WorldSize == 0 ? 1 : 2));
    // Ships are judged in the order they were made, so swapping the two would break both this rule
    // and the next.
    if (!ships.empty() && (ships[0]->Artifact != 8003 || ships[0]->MapLevel != 7))
        Fault("first ship without the ship artifact at level 7");
    if (ships.size() > 1 && (ships[1]->Artifact != 0 || ships[1]->MapLevel != 6))
        Fault("second ship not at level 6 with artifact 0");
    for (int id : {150000, 200000, 300000})
        Fault("castle-like structure " + std::to_string(id) + " more than once", byTemplate[id] > 1);
    for (int artifact : {8000, 8001, 8002, 8008, 8009, 8100, 8101, 8102, 8103})
        Fault("artifact " + std::to_string(artifact) + " more than once", byArtifact[artifact] > 1);
    Fault("too many towers", towers > k_TowerLimits[m_WorldSize]);
    if (dungeonLast > dungeonFirst)
        CheckDungeonDoors(dungeonFirst, dungeonLast);
    // The first record of step 2, or null when the step made none. The totals are compared before
    // the index is used, since without a new record it would point at a later step's record or
    // past the end.
    const s_Entrances* mountain = m_RecordsAfter[2] > m_RecordsAfter[1] ? &m_Entrances[m_RecordsAfter[1]] : nullptr;
    if (!mountain || mountain->TemplateID != 1 || mountain->MapLevel != 1 || mountain->y != cy - 7)
        Fault("no first mountain door");
    const s_Entrances* dungeon = m_RecordsAfter[6] > m_RecordsAfter[5] ? &m_Entrances[m_RecordsAfter[5]] : nullptr;
    // The dungeon's door lies six cells below the centre, and its 50 x 65 map is entered at (25,
    // 59), near the bottom of the middle column.
    if (!dungeon || dungeon->x != cx || dungeon->y != cy + 6 || dungeon->SizeX != 50 || dungeon->SizeY != 65 ||
        dungeon->leadToX != 25 || dungeon->leadToY != 59 || !dungeon->MustSpawnHeartChest)
        Fault("no first dungeon");
}

void c_CheckedGenerator::CheckDungeonDoors(size_t first, size_t last)
{
    c_MapTemplate* world = g_Game->GetMapTemplate(m_TemplateID);
    int doors = (int)(last - first);
    // Doors up to the limit count as placed and those after it as topped up. In the smallest world
    // 45 doors make 42 placed and 3 topped up, which allows 42 / 7 = 6 deep ones.
    int limit = std::min(doors, k_DoorLimits[m_WorldSize]);
    int deep = 0;
    for (size_t i = first; i < last; i++)
    {
        const s_Entrances& door = m_Entrances[i];
        int type = TypeOf(door);
        bool placed = (int)(i - first) < limit;
        // MapLevel 9 is what marks a door as deep.
        if (door.MapLevel == 9)
        {
            deep++;
            Fault("deep door beyond the placed doors", !placed);
            Fault("deep door into a LavaCave", type == MapTemplateType_LavaCave);
            // The world template and the cell are tested before the wall is read.
            if (world && Inside(door.x, door.y) && m_Wall[Index(door.x, door.y)] != world->m_TileEntrance * 1000 + 900)
                Fault("deep door without its deep door tile");
        }
        Fault("topped-up door with a heart chest", !placed && door.MustSpawnHeartChest);
        // This rule and the next are opposites: a LavaCave must have no planned level below it,
        // while a Cave with a heart chest must have at least one.
        Fault("LavaCave door planning a deeper level", type == MapTemplateType_LavaCave && !door.SubsequentEntrances.empty());
        Fault("heart-chest cave without a deeper level",
              door.MustSpawnHeartChest && type == MapTemplateType_Cave && door.SubsequentEntrances.empty());
    }
    Fault("more deep doors than a seventh", deep > limit / 7);
    m_Counts.held["dungeon doors"] += doors;
    m_Counts.held["deep doors"] += deep;
}

// Each step starts from the full budget; a door may take a heart chest only
// while the budget lasts.
void c_CheckedGenerator::CheckHeartChests()
{
    for (int step : k_StructureSteps)
    {
        int budget = k_Budgets[m_WorldSize];
        size_t first = m_RecordsAfter[(size_t)step - 1];
        for (size_t i = first; i < m_RecordsAfter[(size_t)step]; i++)
        {
            const s_Entrances& entrance = m_Entrances[i];
            if (!entrance.MustSpawnHeartChest)
                continue;
            int type = TypeOf(entrance);
            bool firstDungeon = step == 6 && i == first;
            // Only the state before the door is tested: with 1 left a cave costing 2 is still
            // accepted and leaves -1, and the next chest is the fault. In the smallest world eight
            // caves use up the 16.
            if (!firstDungeon && budget < 1)
                Fault("heart chest beyond the budget");
            int cost = 1;
            if (step == 11 && (type == MapTemplateType_Cave || type == MapTemplateType_LavaCave))
                cost = 2;
            // Crypts of step 2 and the first dungeon cost nothing. The crypts still need budget
            // left when they take their chest; the first dungeon does not.
            if ((step == 2 && type == MapTemplateType_Crypt) || firstDungeon)
                cost = 0;
            budget -= cost;
            m_Counts.held["heart chests"]++;
        }
    }
}

void c_CheckedGenerator::CheckStoredTransitions()
{
    c_StoredRowChecks rows([this](const std::string& check, int count) { Fault(check, count); });
    int stored = rows.CheckTransitions("worldmap", m_SizeX, m_SizeY);
    // The number after step 18 is used because the writers have emptied m_Entrances by now.
    Fault("stored transitions not the records made", stored != (int)m_RecordsAfter[18]);
    Fault("stored Mountain world without its ship", m_WorldType == 0 && !rows.m_Artifacts.count(8003));
}

void c_CheckedGenerator::CountEvents()
{
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
    {
        std::string name;
        std::string value;
        if (!ReadStat(request.url, name, value))
            continue;
        // The reports are grouped to keep the keys few: these two by feature without the type
        // number, FindMapTemplate with its full value, and names starting with BugMap without any
        // value. Other statistics are passed over.
        if (name == "ProtectionCounter" || name == "bigbug")
            m_Counts.events[name + " " + Feature(value)]++;
        else if (name == "FindMapTemplate")
            m_Counts.events[name + " " + value]++;
        else if (name.compare(0, 6, "BugMap") == 0)
            m_Counts.events[name]++;
    }
}
