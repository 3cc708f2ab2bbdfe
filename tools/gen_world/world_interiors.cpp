/*
 * Generates one interior for each template that has a matching case, and gathers the faults,
 * events and bound hits of all of them. Run sets the current map first, then describes a door to
 * the template and lets c_SweepInterior generate behind it. When the labyrinth generator leaves no
 * floor, that class opens rooms itself and makes the population calls for the template's type. The
 * population checks are shared by all interiors of a run, so their totals add up.
 */
#include "world_interiors.h"

#include <algorithm>
#include <cstdio>

#include "engine/ref.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"
#include "records/game_data.h"
#include "support/generator_canvas.h"
#include "interior_cases.h"
#include "interior_map_checks.h"
#include "world/tile.h"

namespace
{
class c_SweepInterior : public c_CheckedInterior
{
public:
    c_SweepInterior(c_PopulationChecks& checks, t_Fault fault) : c_CheckedInterior(checks, std::move(fault)) {}

    void GenerateDesertTempleLabyrinth() override
    {
        c_MapGenerator::GenerateDesertTempleLabyrinth();
        Rooms();
    }

private:
    // A single cell with wall -1 is enough to count as floor and keep the generator's own layout.
    bool HasFloor() const
    {
        for (int i = 0; i < m_SizeX * m_SizeY; i++)
            if (m_Wall[i] == -1)
                return true;
        return false;
    }

    // After the Type's own generator.
    void Rooms()
    {
        if (HasFloor())
            return;
        m_StandInRooms = true;
        const c_MapTemplate* templ = g_Game->GetMapTemplate(m_TemplateID);
        // The map is filled with the template's empty tile first, so that the rooms are cut out of
        // solid cells. With a height of 20, y takes the values 4 and 10, which opens rows 5, 6, 11
        // and 12; 16 fails the bound because 18 is not below 18.
        for (int i = 0; i < m_SizeX * m_SizeY; i++)
            m_Wall[i] = templ->m_TileEmpty;
        // Two-row rooms under rows of rock: the rock above each is a row of niches.
        for (int y = 4; y + 2 < m_SizeY - 2; y += 6)
            for (int row = y + 1; row <= y + 2; row++)
                for (int x = 3; x < m_SizeX - 3; x++)
                    m_Wall[Index(x, row)] = -1;
        // This middle column joins the separate bands of rooms, which would otherwise have no
        // floor between them.
        for (int y = 2; y < m_SizeY - 2; y++)
            m_Wall[Index(m_SizeX / 2, y)] = -1;
        // The calls come after the cutting so that they work on the opened rooms.
        Calls(templ->m_Type);
    }

    // What the Type's own generator calls of the population.
    void Calls(int type)
    {
        // Without an entrance tile the chests get level 1.
        int level = m_EntranceTile ? m_EntranceTile->m_TransitionMapLevel : 1;
        switch (type)
        {
        case MapTemplateType_DesertLabyrinth:
        case MapTemplateType_FinalLabyrinth:
            SpawnChests();
            return;
        case MapTemplateType_DesertTower:
        case MapTemplateType_FinalDesert:
            SpawnOneChest(4, 5, 4015, level, false);
            return;
        case MapTemplateType_Tower:
            SpawnOneChest(4, 5, 4017, level, true);
            return;
        case MapTemplateType_MerchantHouse:
            SpawnOneChest(4, 5, 4013, level, false);
            GenerateOneNPC(6, 5, 1, 2);
            return;
        case MapTemplateType_Predefined:
        case MapTemplateType_InfernalTower:
            GenerateOneNPC(6, 5, 0, 2);
            GenerateOneNPC(8, 5, 5, 3);
            return;
        default:
            return;
        }
    }
};

// A key not yet in the total starts at zero, so the maps need not share keys.
template <class Map>
void AddAll(Map& total, const Map& part)
{
    for (const auto& entry : part)
        total[entry.first] += entry.second;
}
}

void c_InteriorChecks::Fault(const std::string& fault)
{
    for (const std::string& seen : m_Faults)
        if (seen == fault)
            return;
    m_Faults.push_back(fault);
}

void c_InteriorChecks::Run(unsigned int seed)
{
    for (const auto& entry : g_Game->m_MapTemplates)
    {
        const c_MapTemplate* templ = entry.second;
        if (!templ || templ->m_Type <= MapTemplateType_MainMap)
            continue;
        // Only stairs from a desert tower's floor lead into a desert labyrinth.
        int type = templ->m_Type;
        // Seed 17 gives floor 7 for a tower, 2 for a desert labyrinth and 1 for the other types.
        int floor = type == MapTemplateType_Tower             ? (int)(seed % 10)
                    : type == MapTemplateType_DesertLabyrinth ? 1 + (int)(seed % 2)
                                                              : (int)(seed % 2);
        // From floor 0, and for predefined maps on any floor, the case is looked up by template;
        // deeper floors use the type alone.
        const s_InteriorCase* c = floor == 0 || type == MapTemplateType_Predefined
                                      ? InteriorCaseOfTemplate(type, templ->m_ID)
                                      : InteriorCaseBelow(type);
        // A template without a case is passed over and does not count in m_Interiors.
        if (!c)
            continue;
        test_support::MakeCurrentMap(floor == 0 ? "worldmap" : "Zone0", floor == 0 ? 0 : templ->m_ID, floor);
        test_support::s_DoorFields door;
        door.templateID = templ->m_ID;
        door.sizeX = c->sizeX;
        door.sizeY = c->sizeY;
        door.leadToX = c->entryX;
        door.leadToY = c->entryY;
        door.mapLevel = templ->m_Level;
        ArrivalOnLevel(*c, door.mapLevel, door.sizeX, door.sizeY, door.leadToX, door.leadToY);
        door.mustSpawnHeartChest = seed % 3 == 0;
        char name[20];
        // The counter moves on after each name is taken, even if the interior is then refused, so
        // no two interiors of a run share a name.
        snprintf(name, sizeof(name), "Zone%i", g_GameData->GetNextZoneIDName());
        g_GameData->SetNextZoneIDName(g_GameData->GetNextZoneIDName() + 1);
        c_SweepInterior gen(m_Population, [this](const std::string& fault) { Fault(fault); });
        bool made = gen.Generate(name, test_support::MakeDoor(5, 5, door));
        // What the frames would release (villagers' portrait canvases).
        eng::AutoreleasePool::drain();
        m_Interiors++;
        // A refused interior still counts in m_Interiors, and its events and bound hits are still
        // added below.
        if (!made)
        {
            m_Refused++;
            char text[100];
            snprintf(text, sizeof(text), "the interior of template %i was not stored", templ->m_ID);
            Fault(text);
        }
        AddAll(m_StatsSent, gen.m_StatsSent);
        AddAll(m_BoundHits, gen.m_BoundHits);
    }
}
