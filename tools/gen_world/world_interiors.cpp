#include "world_interiors.h"

#include <algorithm>
#include <cstdio>

#include "engine/ref.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"
#include "records/game_data.h"
#include "support/generator_canvas.h"
#include "support/interior_layouts.h"
#include "world/tile.h"

namespace
{
class c_SweepInterior : public c_MapGenerator
{
public:
    explicit c_SweepInterior(c_PopulationChecks& checks) : m_Checks(checks) {}

    void GenerateCastleBasement() override
    {
        c_MapGenerator::GenerateCastleBasement();
        Rooms();
    }
    void GenerateDesertTempleLabyrinth() override
    {
        c_MapGenerator::GenerateDesertTempleLabyrinth();
        Rooms();
    }
    void GenerateDesertTemple() override
    {
        c_MapGenerator::GenerateDesertTemple();
        Rooms();
    }

    void GenerateMonsters() override
    {
        c_MapGenerator::GenerateMonsters();
        m_Checks.Check(*this);
        CheckLayout();
    }

private:
    // The promises of the fixed layouts, on the records the writers get.
    void CheckLayout()
    {
        const c_MapTemplate* templ = g_Game->GetMapTemplate(m_TemplateID);
        char text[120];
        if (!test_support::LeversAndConditionsFit(*this))
        {
            snprintf(text, sizeof(text), "template %i: a lever id twice or a condition without its lever", m_TemplateID);
            m_Checks.Fault(text);
        }
        int type = templ ? templ->m_Type : -1;
        if (type == MapTemplateType_CastleBasement || type == MapTemplateType_FinalBasement)
            for (int k = 0; k <= 4; k += 2)
            {
                int crossings = test_support::SpikeCrossings(*this, 18 + 10 * k);
                if (crossings == 1)
                    continue;
                snprintf(text, sizeof(text), "template %i: spike room %i crossed in %i lever combinations",
                         m_TemplateID, k, crossings);
                m_Checks.Fault(text);
            }
        if ((type == MapTemplateType_DesertTower || type == MapTemplateType_FinalDesert) &&
            test_support::DesertRoomsReached(*this) != 18)
        {
            snprintf(text, sizeof(text), "template %i: a desert temple room the entry does not reach", m_TemplateID);
            m_Checks.Fault(text);
        }
    }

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
        const c_MapTemplate* templ = g_Game->GetMapTemplate(m_TemplateID);
        for (int i = 0; i < m_SizeX * m_SizeY; i++)
            m_Wall[i] = templ->m_TileEmpty;
        // Two-row rooms under rows of rock: the rock above each is a row of niches.
        for (int y = 4; y + 2 < m_SizeY - 2; y += 6)
            for (int row = y + 1; row <= y + 2; row++)
                for (int x = 3; x < m_SizeX - 3; x++)
                    m_Wall[Index(x, row)] = -1;
        for (int y = 2; y < m_SizeY - 2; y++)
            m_Wall[Index(m_SizeX / 2, y)] = -1;
        Calls(templ->m_Type);
    }

    // What the Type's own generator calls of the population.
    void Calls(int type)
    {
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

    c_PopulationChecks& m_Checks;
};

// Sides that the fixed cells and rooms of each Type fit in, and the entry
// where the layout has its own (-1: the bottom middle).
void SizeOf(int type, int& width, int& height, int& entryX, int& entryY)
{
    width = height = 60;
    entryX = entryY = -1;
    switch (type)
    {
    case MapTemplateType_Temple:
    case MapTemplateType_Crypt:
    case MapTemplateType_Basement:
        width = height = 80;
        return;
    case MapTemplateType_Tower:
    case MapTemplateType_InfernalTower:
    case MapTemplateType_FinalBossRoom:
    case MapTemplateType_Tipi:
    case MapTemplateType_House:
        width = height = 30;
        return;
    case MapTemplateType_CastleBasement:
    case MapTemplateType_FinalBasement:
        width = 18;
        height = 71;
        entryX = 3;
        entryY = 65;
        return;
    case MapTemplateType_DesertTower:
    case MapTemplateType_FinalDesert:
        width = 37;
        height = 95;
        entryX = 18;
        entryY = 89;
        return;
    default:
        return;
    }
}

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
        int width = 0;
        int height = 0;
        int entryX = -1;
        int entryY = -1;
        SizeOf(templ->m_Type, width, height, entryX, entryY);
        int floor = templ->m_Type == MapTemplateType_Tower ? (int)(seed % 10) : (int)(seed % 2);
        test_support::MakeCurrentMap(floor == 0 ? "worldmap" : "Zone0", floor == 0 ? 0 : templ->m_ID, floor);
        test_support::s_DoorFields door;
        door.templateID = templ->m_ID;
        door.sizeX = width;
        door.sizeY = height;
        door.leadToX = entryX == -1 ? width / 2 : entryX;
        door.leadToY = entryY == -1 ? height - 3 : entryY;
        door.mapLevel = templ->m_Level;
        door.mustSpawnHeartChest = seed % 3 == 0;
        char name[20];
        snprintf(name, sizeof(name), "Zone%i", g_GameData->GetNextZoneIDName());
        g_GameData->SetNextZoneIDName(g_GameData->GetNextZoneIDName() + 1);
        c_SweepInterior gen(m_Population);
        m_Population.Begin();
        bool made = gen.GenerateMap(name, test_support::MakeDoor(5, 5, door), 0);
        // What the frames would release (villagers' portrait canvases).
        eng::AutoreleasePool::drain();
        m_Interiors++;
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
