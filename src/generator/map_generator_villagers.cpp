// Villagers of generated interiors: a new villager with a random look on a
// cell of the map, registered with the game at once so that it is updated,
// saved and shown when its map is loaded.
#include "game/game.h"
#include "generator/map_generator.h"
#include "generator/terrain_tiles.h"
#include "records/game_data.h"
#include "village/npc.h"

void c_MapGenerator::GenerateOneNPC(int x, int y, int npcType, int direction)
{
    // The whole-game save refuses such a villager, which would end the program.
    if (!HasLayers() || !g_Game || !g_GameData || !Inside(x, y) || npcType < 0 || npcType >= c_NPC::k_NbTypes ||
        direction < 0 || direction > 3)
    {
        ReportOnce("GeneratorVillagerRefused", npcType);
        return;
    }
    // A counter that fell behind would name another villager's id on this
    // cell: the new one takes the next id nobody has.
    int id = g_GameData->GetNextNPCID();
    if (g_Game->m_NPCs.count(id))
    {
        ReportOnce("GeneratorVillagerIDTaken", id);
        while (g_Game->m_NPCs.count(id))
            id++;
    }
    g_GameData->SetNextNPCID(id + 1);
    c_NPC* npc = new c_NPC(id);
    npc->m_Direction = (int16_t)direction;
    npc->m_NPCType = npcType;
    npc->m_Sexe = (int16_t)(1 + Draw() % 2);
    npc->m_Body = (int16_t)(Draw() % 5);
    npc->m_Hair = (int16_t)(Draw() % 8);
    npc->m_HairColor = (int16_t)(Draw() % 10);
    npc->m_ShirtColor = (int16_t)(Draw() % 5);
    npc->m_PantsColor = (int16_t)(Draw() % 6);
    m_NPCs[Index(x, y)] = npc;
    g_Game->m_NPCs[id] = npc;
    npc->GenerateFace();
}
