/*
 * Generates one interior behind a door described on the command line, checks it, and reports it as
 * console text, a text map and a picture. RunOneInterior opens the session, has ResolveDoor
 * complete the door fields, and makes the current map before it runs the checked generator. Both
 * checkers report into one fault list, which helps to decide the exit code. The printed records,
 * the text map and the picture all read the interior the generator kept, so they still work when
 * the map was made but not stored.
 */
#include "interior_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/file_utils.h"
#include "engine/ref.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/tile_template.h"
#include "interior_cases.h"
#include "records/game_data.h"
#include "world_pictures.h"

namespace
{
// A ground without a tile template gets type -1, which falls outside the water range and so counts
// as dry.
bool Liquid(int ground)
{
    // Ground 54 counts as liquid whatever type its template has, so it is answered before the
    // lookup.
    if (ground == 54)
        return true;
    c_TileTemplate* tile = g_Game->GetTileTemplate(ground);
    int type = tile ? (int)tile->m_Type : -1;
    return type >= TileType_Water1 && type <= TileType_Water4;
}

// The marks over the layers, last one wins.
std::vector<char> Marks(const s_KeptInterior& k)
{
    // One character a cell, row by row, with 0 for no mark: on a map 40 wide, cell (3, 2) is at 2
    // * 40 + 3 = 83. The order of the blocks below is the priority, so moving one changes which
    // mark shows on a shared cell; a chest on a monster's cell shows 'C'.
    std::vector<char> marks((size_t)k.sizeX * (size_t)k.sizeY, 0);
    // Records can name a cell off the map; dropping it here keeps the write inside the vector.
    auto put = [&k, &marks](int x, int y, char mark) {
        if (x >= 0 && y >= 0 && x < k.sizeX && y < k.sizeY)
            marks[(size_t)y * k.sizeX + x] = mark;
    };
    // Only a monster with posRandom 0 is drawn at its recorded position.
    for (const s_GenerateMonster& m : k.monsters)
        if (m.posRandom == 0)
            put(m.posX, m.posY, 'M');
    // The villager grid uses the same row by row index as the marks, so the index carries over
    // without going through put.
    for (size_t i = 0; i < k.villager.size(); i++)
        if (k.villager[i] != -1)
            marks[i] = 'V';
    for (const auto& chest : k.chests)
        put(chest.first, chest.second, 'C');
    for (const s_GenerateLever& lever : k.levers)
        put(lever.PosX, lever.PosY, 'L');
    for (const s_Entrances& e : k.entrances)
        put(e.x, e.y, 'D');
    put(k.entryX, k.entryY, 'E');
    return marks;
}

eng::Color4B MarkColour(char mark)
{
    switch (mark)
    {
    case 'E':
        return {255, 255, 255, 255};
    case 'D':
        return {230, 30, 30, 255};
    case 'L':
        return {250, 230, 40, 255};
    case 'C':
        return {250, 140, 20, 255};
    case 'V':
        return {40, 220, 230, 255};
    // Of the marks that Marks writes, only 'M' has no case of its own and lands here.
    default:
        return {200, 40, 160, 255};
    }
}

void PrintRecords(const s_KeptInterior& k)
{
    for (const s_Entrances& e : k.entrances)
        printf("transition %s at %i,%i: template %i size %ix%i arrival %i,%i level %i artifact %i heart %i planned %zu\n",
               e.name, e.x, e.y, e.TemplateID, e.SizeX, e.SizeY, e.leadToX, e.leadToY, e.MapLevel, e.Artifact,
               e.MustSpawnHeartChest, e.SubsequentEntrances.size());
    printf("levers %zu, monster conditions %zu, chests %zu, monster spawns %zu\n", k.levers.size(),
           k.conditions.size(), k.chests.size(), k.monsters.size());
}

void PrintRun(const c_MapGenerator& gen)
{
    if (gen.m_BoundHits.empty())
        printf("bound hits: none\n");
    for (const auto& hit : gen.m_BoundHits)
        printf("bound hit: %s x%d\n", hit.first.c_str(), hit.second);
    for (const auto& stat : gen.m_StatsSent)
        printf("statistics event: %s x%d\n", stat.first.c_str(), stat.second);
}
}

// Fills door from the given values first, then the case of the template's Type, then plain
// defaults. When it returns false, door may be partly filled and error holds the reason.
bool ResolveDoor(const s_InteriorDoor& given, test_support::s_DoorFields& door, std::string& error)
{
    const c_MapTemplate* templ = g_Game->GetMapTemplate(given.templateID);
    if (!templ)
    {
        error = "no map template " + std::to_string(given.templateID) + " in the content";
        return false;
    }
    const s_InteriorCase* c = InteriorCaseOf(templ->m_Type);
    door.templateID = given.templateID;
    // Each side is settled separately: a given 60 x 0 with a case of 50 x 50 becomes 60 x 50. A
    // Type without a case falls back to 40.
    door.sizeX = given.sizeX > 0 ? given.sizeX : c ? c->sizeX : 40;
    door.sizeY = given.sizeY > 0 ? given.sizeY : c ? c->sizeY : 40;
    door.leadToX = door.sizeX / 2;
    // A 40 x 40 door gets the arrival 20,37; the max keeps the row at 0 for a height under 3.
    door.leadToY = std::max(0, door.sizeY - 3);
    if (c)
        ArrivalAt(*c, door.sizeX, door.sizeY, door.leadToX, door.leadToY);
    // The given arrivalX decides for both coordinates, and this comes after ArrivalAt so that a
    // given arrival wins over the case's.
    if (given.arrivalX >= 0)
    {
        door.leadToX = given.arrivalX;
        door.leadToY = given.arrivalY;
    }
    // Tested once the size and arrival are final. Cells run from 0 to size - 1, so an arrival of
    // 40 on a side of 40 is refused.
    if (door.leadToX >= door.sizeX || door.leadToY >= door.sizeY)
    {
        error = "the arrival lies outside the door's size";
        return false;
    }
    // Level 0 can be asked for, so only a negative level means unset.
    door.mapLevel = given.mapLevel >= 0 ? given.mapLevel : templ->m_Level;
    door.artifact = given.artifact;
    door.mustSpawnHeartChest = given.heart != 0;
    door.towardCave = given.towardCave != 0;
    door.towardUpperLevel = given.towardUpper != 0;
    door.subsequent = given.planned;
    door.subsequentEntranceGenerated = given.plannedMade != 0;
    return true;
}

std::string InteriorAscii(const s_KeptInterior& k)
{
    std::vector<char> marks = Marks(k);
    std::string text;
    // The extra character in each row is its line break.
    text.reserve((size_t)(k.sizeX + 1) * (size_t)k.sizeY);
    for (int y = 0; y < k.sizeY; y++)
    {
        for (int x = 0; x < k.sizeX; x++)
        {
            size_t i = (size_t)y * k.sizeX + x;
            // A wall hides a decoration and a decoration hides liquid; -1 means the layer is empty
            // there. A mark then replaces all three.
            char c = k.wall[i] != -1 ? '#' : k.deco[i] != -1 ? '+' : Liquid(k.ground[i]) ? '~' : '.';
            text += marks[i] ? marks[i] : c;
        }
        text += '\n';
    }
    return text;
}

bool WriteInteriorPicture(const s_KeptInterior& k, const std::string& path, int scale)
{
    c_Picture picture(k.sizeX, k.sizeY, scale);
    if (!picture.Ready())
        return false;
    // Taken from the same marks as the text map, so both show the same thing on a shared cell.
    std::vector<char> marks = Marks(k);
    for (int y = 0; y < k.sizeY; y++)
        for (int x = 0; x < k.sizeX; x++)
        {
            size_t i = (size_t)y * k.sizeX + x;
            picture.Cell(x, y, marks[i] ? MarkColour(marks[i]) : CellColour(k.ground[i], k.wall[i], k.deco[i], k.layer2[i]));
        }
    return picture.Save(path);
}

int RunOneInterior(const s_Arguments& arguments)
{
    // Opened before ResolveDoor, which reads the templates through g_Game. Returns 2 for a door
    // that cannot be resolved and 1 for the other failures.
    c_WorldSession session;
    if (!session.Begin(arguments.data, arguments.out, arguments.world))
    {
        fprintf(stderr, "gen_world: %s holds a save.db already, or it cannot be made\n", arguments.out.c_str());
        return 1;
    }
    test_support::s_DoorFields door;
    std::string error;
    if (!ResolveDoor(arguments.door, door, error))
    {
        fprintf(stderr, "gen_world: %s\n", error.c_str());
        return 2;
    }
    const s_InteriorDoor& from = arguments.door;
    test_support::MakeCurrentMap(from.fromTemplate == 0 ? "worldmap" : "FloorAbove", from.fromTemplate, from.fromFloor);
    // "Zone", the longest 32-bit number with its sign and the end mark take 16 characters, so 20
    // hold the name.
    char name[20];
    snprintf(name, sizeof(name), "Zone%i", g_GameData->GetNextZoneIDName());
    // Advanced before generating, so a zone named from the counter meanwhile gets another number.
    g_GameData->SetNextZoneIDName(g_GameData->GetNextZoneIDName() + 1);
    door.name = name;
    // Declared before both checkers because their callbacks hold a reference to it.
    std::vector<std::string> faults;
    c_PopulationChecks population([&faults](const std::string& fault) { faults.push_back(fault); });
    c_CheckedInterior gen(population, [&faults](const std::string& fault) { faults.push_back(fault); });
    auto start = std::chrono::steady_clock::now();
    bool stored = gen.Generate(name, test_support::MakeDoor(5, 5, door));
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    eng::AutoreleasePool::drain();
    // ResolveDoor has already found this template, so the pointer is used without another check.
    const c_MapTemplate* templ = g_Game->GetMapTemplate(door.templateID);
    printf("interior %s: template %i type %i size %ix%i arrival %i,%i level %i artifact %i heart %i planned %zu, "
           "from template %i floor %i: %s in %.3f ms\n",
           name, door.templateID, templ->m_Type, door.sizeX, door.sizeY, door.leadToX, door.leadToY, door.mapLevel,
           door.artifact, door.mustSpawnHeartChest, door.subsequent.size(), from.fromTemplate, from.fromFloor,
           stored ? "stored" : gen.m_Kept.kept ? "made, not stored" : "refused", ms);
    if (!stored && gen.m_Kept.kept && (door.sizeX > 200 || door.sizeY > 200))
        printf("the whole-game save refuses a door over 200 cells a side: the rows were written and rolled back\n");
    PrintRun(gen);
    for (const std::string& fault : faults)
        printf("fault: %s\n", fault.c_str());
    // Without a kept interior there is no canvas to draw; the outcome and the faults are already
    // printed.
    if (!gen.m_Kept.kept)
        return 1;
    PrintRecords(gen.m_Kept);
    std::string ascii = InteriorAscii(gen.m_Kept);
    fputs(ascii.c_str(), stdout);
    std::string folder = eng::FileUtils::getInstance()->getWritablePath();
    // The file name is appended directly, so the folder has to end with a separator. The temporary
    // stream closes at the end of this statement.
    std::ofstream(folder + "interior.txt") << ascii;
    bool drawn = WriteInteriorPicture(gen.m_Kept, folder + "interior.png", arguments.scale);
    printf("interior: %sinterior.txt, %sinterior.png\n", folder.c_str(), drawn ? folder.c_str() : "(not drawn) ");
    return stored && faults.empty() && drawn ? 0 : 1;
}
