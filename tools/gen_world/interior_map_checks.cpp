/*
 * Generates one interior through the map generator and reports each broken rule as a fault while
 * the work goes on. Generate notes the state of the game beforehand and starts the generator; once
 * the monsters are placed, GenerateMonsters copies the canvas into m_Kept and checks tiles,
 * transitions, fixed layouts and walking reach. After the map is stored, Generate reads the rows
 * back and compares them with that copy. The order matters: the canvas checks need m_Kept filled,
 * and the row checks need both m_Kept and the reach found earlier. A fault does not end the run,
 * so one interior can report several.
 */
#include "interior_map_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "app/hollowmere.h"
#include "game/game.h"
#include "game/map_template.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "records/record_xml.h"
#include "village/npc.h"
#include "support/interior_layouts.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// Formats a fault message from at most two ints; a format with a single %i ignores `b`. Text
// beyond 199 characters is cut off.
std::string Text(const char* format, int a, int b = 0)
{
    char text[200];
    snprintf(text, sizeof(text), format, a, b);
    return text;
}

}

c_CheckedInterior::c_CheckedInterior(c_PopulationChecks& population, t_Fault fault)
    : m_Population(population), m_Fault(std::move(fault))
{
}

// Returns what GenerateMap returned, not whether the checks passed; faults go out separately.
// `door` must not be null, as its size is read before generation.
bool c_CheckedInterior::Generate(const char* name, c_Tile* door)
{
    // Results of the previous interior are cleared first: a leftover reach would make CheckRows
    // judge this map by another one's walk.
    m_Kept = s_KeptInterior();
    m_Reach = test_support::s_PlayerReach();
    m_StandInRooms = false;
    // The origin's name, next zone number and chest count are taken before GenerateMap so that
    // later checks can tell what this interior added and where its way back should lead.
    m_OriginName = g_Game->m_CurrentMap ? g_Game->m_CurrentMap->getName() : "";
    m_ZoneBefore = g_GameData->GetNextZoneIDName();
    m_DoorSizeX = door->m_TransitionSizeX;
    m_DoorSizeY = door->m_TransitionSizeY;
    m_ChestsBefore = g_GameData->GetChestList().size();
    m_Population.Begin();
    bool stored = GenerateMap(name, door, 0);
    // Rows are read back only when generation succeeded; otherwise there may be nothing stored to
    // compare.
    if (stored)
    {
        CheckRows();
        CheckStoredVillagers();
    }
    return stored;
}

void c_CheckedInterior::GenerateMonsters()
{
    // The base step runs first so that m_Monsters is complete for the population check, the copy
    // and the boss checks.
    c_MapGenerator::GenerateMonsters();
    m_Population.Check(*this);
    // Must come before CheckCanvas, which takes the map's type and its chests from m_Kept.
    Keep();
    CheckCanvas();
}

void c_CheckedInterior::Keep()
{
    s_KeptInterior& k = m_Kept;
    const c_MapTemplate* templ = g_Game->GetMapTemplate(m_TemplateID);
    size_t cells = (size_t)m_SizeX * (size_t)m_SizeY;
    k.kept = true;
    k.name = m_MapName;
    k.templateID = m_TemplateID;
    // A template the game does not know gives type -1, so the checks tied to a particular Type are
    // passed over.
    k.type = templ ? templ->m_Type : -1;
    k.sizeX = m_SizeX;
    k.sizeY = m_SizeY;
    k.entryX = m_EntryX;
    k.entryY = m_EntryY;
    k.ground.assign(m_Ground, m_Ground + cells);
    k.wall.assign(m_Wall, m_Wall + cells);
    k.deco.assign(m_Deco, m_Deco + cells);
    k.layer2.assign(m_Layer2, m_Layer2 + cells);
    k.villager.assign(cells, -1);
    // Without an NPC array the villager cells all stay -1, which CheckStoredVillagers takes as
    // nobody there.
    for (size_t i = 0; m_NPCs && i < cells; i++)
        if (m_NPCs[i])
            k.villager[i] = m_NPCs[i]->m_ID;
    k.entrances = m_Entrances;
    k.levers = m_Levers;
    k.conditions = m_MonstersConditions;
    k.monsters = m_Monsters;
    const std::vector<c_Chest*>& chests = g_GameData->GetChestList();
    // The chest list belongs to the whole game, so only entries past the earlier count are this
    // map's: with 4 before and 6 now, entries 4 and 5 are kept.
    for (size_t i = m_ChestsBefore; i < chests.size(); i++)
        k.chests.push_back({chests[i]->m_PosX, chests[i]->m_PosY});
}

void c_CheckedInterior::CheckCanvas()
{
    if (m_SizeX != m_DoorSizeX || m_SizeY != m_DoorSizeY)
        Fault(Text("template %i: the map is not the door's size", m_TemplateID));
    int marks = 0;
    // -1 is a cell without a wall; -2 and -3 are marks of the room grid that must be gone by now.
    for (int i = 0; i < m_SizeX * m_SizeY; i++)
        marks += m_Wall[i] == -2 || m_Wall[i] == -3;
    if (marks)
        Fault(Text("template %i: room-grid marks left on %i cells", m_TemplateID, marks));
    CheckTransitions();
    CheckFixedLayouts();
    CheckTiles();
    CheckReach();
}

// Every piece the map shows, and every piece its levers put down, has its
// tile template: the game reports any other when it loads the map.
void c_CheckedInterior::CheckTiles()
{
    // A set, so a tile missing on hundreds of cells is reported once. Negative ids mean no piece
    // and are passed over.
    std::set<int> unknown;
    auto check = [&unknown](int id) {
        if (id >= 0 && !g_Game->GetTileTemplate(id))
            unknown.insert(id);
    };
    for (int i = 0; i < m_SizeX * m_SizeY; i++)
        for (int id : {m_Ground[i], m_Wall[i], m_Deco[i], m_Layer2[i]})
            check(id);
    for (const s_GenerateLever& lever : m_Levers)
    {
        // A lever at -1 has no place on the map and so no tile of its own, but the tiles it
        // switches are still checked below.
        if (lever.PosX != -1)
        {
            check(lever.TileOn);
            check(lever.TileOff);
        }
        for (const s_GenerateLeverTile& tile : lever.TilesOn)
            check(tile.TemplateID);
        for (const s_GenerateLeverTile& tile : lever.TilesOff)
            check(tile.TemplateID);
    }
    for (int id : unknown)
        Fault(Text("template %i: tile %i has no template", m_TemplateID, id));
}

void c_CheckedInterior::CheckTransitions()
{
    // Starts with this map's own name, so a transition named like the map it stands on counts as a
    // duplicate too.
    std::set<std::string> names = {m_MapName};
    int next = g_GameData->GetNextZoneIDName();
    for (const s_Entrances& e : m_Entrances)
    {
        // Tested first because Index is only meaningful for a cell on the map.
        if (!Inside(e.x, e.y))
            Fault(Text("template %i: a transition off the map", m_TemplateID));
        else if (m_Wall[Index(e.x, e.y)] == -1 && m_Deco[Index(e.x, e.y)] == -1)
            Fault(Text("template %i: a transition on a cell with no door or stairs tile", m_TemplateID));
        // The arrival must lie within the target's size: for a 30 x 30 target, 29 is the last good
        // coordinate and 30 is a fault.
        if (e.SizeX < 1 || e.SizeY < 1 || e.SizeX > k_MaxMapSide || e.SizeY > k_MaxMapSide || e.leadToX < 0 ||
            e.leadToY < 0 || e.leadToX >= e.SizeX || e.leadToY >= e.SizeY)
            Fault(Text("template %i: a transition arriving outside its target (template %i)", m_TemplateID,
                       e.TemplateID));
        if (!g_Game->GetMapTemplate(e.TemplateID))
            Fault(Text("template %i: a transition to template %i, which the content lacks", m_TemplateID, e.TemplateID));
        if (!names.insert(e.name).second)
            Fault(Text("template %i: a zone name given twice", m_TemplateID));
        int zone = -1;
        char rest = 0;
        // The trailing %c makes sscanf return 1 only when nothing follows the number: "Zone12" is
        // examined, "Zone12b" is not. If the counter went from 12 to 14, Zone12 and Zone13 are
        // fine and Zone14 was never counted.
        if (sscanf(e.name, "Zone%d%c", &zone, &rest) == 1 && zone >= m_ZoneBefore && zone >= next)
            Fault(Text("template %i: a new zone the world record did not count", m_TemplateID));
        for (const s_Entrances& planned : e.SubsequentEntrances)
            if (strlen(planned.name) > 99)
                Fault(Text("template %i: a planned level named over 99 characters", m_TemplateID));
    }
}

void c_CheckedInterior::CheckFixedLayouts()
{
    if (!test_support::LeversAndConditionsFit(*this))
        Fault(Text("template %i: a lever id twice or a condition without its lever", m_TemplateID));
    // Only the pair -1, -1 stands for a lever without a place; any other position outside the map
    // is a fault.
    for (const s_GenerateLever& lever : m_Levers)
        if (!Inside(lever.PosX, lever.PosY) && (lever.PosX != -1 || lever.PosY != -1))
            Fault(Text("template %i: a lever off the map", m_TemplateID));
    int type = m_Kept.type;
    bool fullBasement = m_SizeX >= 10 && m_SizeY >= 69;
    // The rooms tested are those at 18, 38 and 58, so a map too small for the full layout is left
    // out. Each must open for exactly one lever combination: none would block the player, and
    // several would make the puzzle loose.
    if ((type == MapTemplateType_CastleBasement || type == MapTemplateType_FinalBasement) && fullBasement)
        for (int k = 0; k <= 4; k += 2)
        {
            int crossings = test_support::SpikeCrossings(*this, 18 + 10 * k);
            if (crossings != 1)
                Fault(Text("template %i: a spike room crossed in %i lever combinations", m_TemplateID, crossings));
        }
    // One boss and 20 others, counted as spawn records.
    if (type == MapTemplateType_InfernalTower && m_Monsters.size() != 21)
        Fault(Text("template %i: an inferno-tower level with %i monsters, not its boss and 20", m_TemplateID,
                   (int)m_Monsters.size()));
    bool fullDesert = m_SizeX >= 37 && m_SizeY >= 90;
    if ((type == MapTemplateType_DesertTower || type == MapTemplateType_FinalDesert) && fullDesert &&
        test_support::DesertRoomsReached(*this) != 18)
        Fault(Text("template %i: a desert temple room the entry does not reach", m_TemplateID));
}

// From the arrival, as a player walks (mining only in caves, as the game
// allows): every transition, way out opened by a lever, chest front and boss.
void c_CheckedInterior::CheckReach()
{
    // An inferno-tower level's fixed cells are those of its 30 x 30 layout:
    // a door of another size is made, but not walked.
    bool infernalLayout = m_Kept.type != MapTemplateType_InfernalTower || (m_SizeX == 30 && m_SizeY == 30);
    // Leaving early keeps m_Reach as Generate cleared it, and CheckRows then skips its own reach
    // test on the way back.
    if (m_StandInRooms || !infernalLayout)
        return;
    // Mining is allowed for the Cave type alone; a lava cave is walked without it.
    m_Reach = test_support::PlayerReach(*this, m_EntryX, m_EntryY, m_Kept.type == MapTemplateType_Cave);
    int stairs = 0;
    for (const s_Entrances& e : m_Entrances)
        stairs += !m_Reach.Touches(e.x, e.y);
    // Ways out that appear only after a lever is pulled are not in m_Entrances, so they are
    // counted from the walk's own result.
    for (const auto& cell : m_Reach.leverEntrances)
        stairs += !m_Reach.Touches(cell.first, cell.second);
    int chests = 0;
    // The front is the next cell in y: a chest at 10, 7 needs 10, 8 to be reached.
    for (const auto& chest : m_Kept.chests)
        chests += !m_Reach.At(chest.first, chest.second + 1);
    int bosses = 0;
    // Only monsters with a fixed cell count; one placed at random has no single cell to test.
    for (const s_GenerateMonster& m : m_Monsters)
        bosses += !m.posRandom && !m_Reach.Touches(m.posX, m.posY);
    if (stairs)
        Fault(Text("template %i: the entry does not reach %i stairs or doors", m_TemplateID, stairs));
    if (chests)
        Fault(Text("template %i: the entry does not reach %i chest fronts", m_TemplateID, chests));
    if (bosses)
        Fault(Text("template %i: the entry does not reach %i fixed monsters", m_TemplateID, bosses));
}

// Compares the stored main row with m_Kept, so it relies on GenerateMonsters having run during
// this generation.
void c_CheckedInterior::CheckRows()
{
    char key[120];
    snprintf(key, sizeof(key), "%s_MainInfo", m_Kept.name.c_str());
    int length = 0;
    char* text = g_Hollowmere->LoadData("Maps", g_Hollowmere->m_CurrentGameID, "Data", key, length);
    if (!text)
    {
        Fault(Text("template %i: no MainInfo row stored", m_Kept.templateID));
        return;
    }
    RecordXml::c_Reader reader(text, length);
    delete[] text;
    RecordXml::Node* tiles = RecordXml::Child(reader.Root(), "tiles");
    // A missing size reads as -1 and so fails the comparison as well.
    if (RecordXml::ReadInt(tiles, "sizeX", -1) != m_Kept.sizeX || RecordXml::ReadInt(tiles, "sizeY", -1) != m_Kept.sizeY)
        Fault(Text("template %i: the stored size is not the map's", m_Kept.templateID));
    RecordXml::Node* transitions = RecordXml::Child(reader.Root(), "transitions");
    RecordXml::Node* back = RecordXml::Child(transitions, "transition");
    int stored = 0;
    for (RecordXml::Node* t = back; t; t = RecordXml::Next(t))
        stored++;
    // The way back is stored ahead of the map's own transitions: 3 entrances must give 4 entries.
    if (stored != 1 + (int)m_Kept.entrances.size())
        Fault(Text("template %i: %i transitions stored", m_Kept.templateID, stored));
    if (!back)
        return;
    const char* name = RecordXml::Value(back, "name");
    bool inferno = m_Kept.type == MapTemplateType_InfernalTower;
    // Inferno-tower levels are exempt from the name comparison. The null test comes first because
    // a std::string must not be compared with a null pointer.
    if (!inferno && (!name || m_OriginName != name))
        Fault(Text("template %i: the way back does not lead to the map left behind", m_Kept.templateID));
    int x = RecordXml::ReadInt(back, "x", -1);
    int y = RecordXml::ReadInt(back, "y", -1);
    bool onMap = x >= 0 && y >= 0 && x < m_Kept.sizeX && y < m_Kept.sizeY;
    // An empty walk means CheckReach was skipped, so nothing can be said about reach here.
    if (onMap && !m_Reach.seen.empty() && !m_Reach.Touches(x, y))
        Fault(Text("template %i: the entry does not reach the way back", m_Kept.templateID));
    // Only a fault when the entry has a cell on every side. On a 30 x 30 map an entry at 15, 29 is
    // excused, since 29 + 1 is not below 30; one at 15, 26 is not.
    if (!onMap)
    {
        // An entry at the map's edge puts the way back beside it.
        if (m_Kept.sizeX > 2 && m_Kept.sizeY > 2 && m_Kept.entryX > 0 && m_Kept.entryY > 0 &&
            m_Kept.entryX + 1 < m_Kept.sizeX && m_Kept.entryY + 1 < m_Kept.sizeY)
            Fault(Text("template %i: the way back lies off the map", m_Kept.templateID));
    }
}

void c_CheckedInterior::CheckStoredVillagers()
{
    int length = 0;
    char* text = g_Hollowmere->LoadData("NPCs", g_Hollowmere->m_CurrentGameID, "Data", nullptr, length);
    // A missing row becomes empty text, so each villager of the map is then reported. The length
    // is raised to 0 first because a negative one would turn into a huge size_t.
    std::string villagers = text ? std::string(text, (size_t)std::max(length, 0)) : std::string();
    delete[] text;
    // Searches the raw text instead of parsing it. The closing quote belongs to the pattern so
    // that villager 12 is not found in the entry of 123.
    for (int id : m_Kept.villager)
        if (id != -1 && villagers.find("NPC id=\"" + std::to_string(id) + "\"") == std::string::npos)
            Fault(Text("template %i: villager %i is not in the stored NPCs row", m_Kept.templateID, id));
}
