// The overworld in 21 steps, one per frame of the game's loading screen.
#include <cstdio>
#include <cstring>

#include "app/hollowmere.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"
#include "records/game_data.h"
#include "records/game_player_data.h"

namespace
{
const int k_LastStep = 20;

int WorldSide(int worldSize)
{
    static const int k_Sides[] = {168, 248, 360};
    return worldSize >= 0 && worldSize <= 2 ? k_Sides[worldSize] : 0;
}

}

bool c_MapGenerator::GenerateOverworldStep(const char* name, int step)
{
    if (step < 0 || step > k_LastStep)
        return false;
    if (step == 0)
        return BeginOverworld(name);
    // Every later step works on the canvas that step 0 made.
    if (!HasLayers() || m_TemplateID != 0)
        return false;
    switch (step)
    {
    case 1:
        FeatureDesert();
        FeatureSnow();
        FeatureDino();
        break;
    case 2:
        GenerateFirstMountain();
        FeatureFinalCastle();
        FeatureCastle();
        FeatureArtifactDesertTemple();
        FeatureArtifactTower();
        FeatureArtifactFishing();
        FeatureArtifactTemples();
        FeatureCemetary();
        break;
    case 3:
        GenerateWater();
        break;
    case 4:
        CleanGenerateWater1();
        break;
    case 5:
        CleanGenerateWater2();
        break;
    case 6:
        FeatureFirstDungeon();
        FeatureShip();
        FeatureInfernoTower();
        FeatureDesertTemple();
        FeatureVillages(true);
        GenerateIslands();
        break;
    case 7:
        GenerateBorders();
        break;
    case 8:
        FeatureTower();
        FeatureTemples();
        GenerateGround();
        GenerateLava();
        break;
    case 9:
        FeatureVillages(false);
        FeatureDecorationSellerHouse();
        FeatureTavern();
        break;
    case 10:
        GenerateMountains();
        FeatureForest();
        FeatureBurnedForest();
        GenerateClay();
        GenerateSulfur();
        break;
    case 11:
        FeatureCrypt();
        GenerateDungeonEntrance();
        break;
    case 12:
        FillFloorMountain();
        FinalGroundCleanup();
        GenerateSecondLayer();
        break;
    case 13:
    case 14:
    case 15:
    case 16:
        ApplyDecorationQuarter(step);
        break;
    case 17:
        GenerateObjects();
        break;
    case 18:
        GenerateMonsters();
        GenerateBlockBorders();
        PackBlocksAhead();
        break;
    case 19:
        return StoreOverworld();
    default:
        return HandOverOverworld();
    }
    return true;
}

bool c_MapGenerator::BeginOverworld(const char* name)
{
    // Another world size would leave the canvas at the size of the last map
    // while the writers take the new one: refused before anything changes.
    int side = WorldSide(g_GameData->GetWorldSize());
    c_MapTemplate* world = g_Game->GetMapTemplate(0);
    if (side == 0 || !world || strlen(name) >= sizeof(m_MapName))
    {
        TellUnableToSave();
        return false;
    }
    ClearRecords();
    m_SizeX = m_SizeY = side;
    snprintf(m_MapName, sizeof(m_MapName), "%s", name);
    m_TemplateID = 0;
    m_EntryX = m_SizeX / 2;
    m_EntryY = m_SizeY / 2;
    AllocateLayers();
    m_NextObjectOnMapID = 0;
    m_NextObjectSpawnID = 100000;
    m_NextMonsterSpawnID = 100000;
    m_OceanSideCount = 0;
    for (int32_t& side : m_OceanSides)
        side = -1;
    m_DesertX = m_DesertY = -1;
    m_MapSpawnID = -1;
    size_t cells = (size_t)m_SizeX * (size_t)m_SizeY;
    for (size_t i = 0; i < cells; i++)
    {
        m_Wall[i] = -1;
        m_Ground[i] = world->m_TileGround;
    }
    int type = g_GameData->GetWorldType();
    if (type == 2)
        GenerateOcean(false);
    else if (type == 1)
        GenerateOcean(true);
    if (type == 1 || type == 2)
        GenerateDarkWater();
    // The ocean draws only into the ground and wall layers.
    for (size_t i = 0; i < cells; i++)
    {
        m_Deco[i] = m_ObjectOnMapID[i] = m_ObjectOnMapIDLayer2[i] = m_Layer2[i] = -1;
        m_NPCs[i] = nullptr;
        m_Reserved[i] = m_NoMonster[i] = m_NoObject[i] = 0;
    }
    return true;
}

// Steps 13 to 16 share the template's Decoration rules out in quarters.
void c_MapGenerator::ApplyDecorationQuarter(int step)
{
    c_MapTemplate* world = g_Game->GetMapTemplate(m_TemplateID);
    int count = world ? (int)world->m_DecorationsPossibility.size() : 0;
    // An interior takes its rules whole.
    if (m_TemplateID != 0)
    {
        for (int rule = 0; rule < count; rule++)
            GenerateOneDecoration(rule);
        return;
    }
    if (step == 13)
        m_RuleCounter = 0;
    if (step == 16)
    {
        for (int rule = m_RuleCounter; rule < count; rule++)
            GenerateOneDecoration(rule);
        return;
    }
    int bound = step == 13 ? count / 4 : step == 14 ? count / 2 : 3 * count / 4;
    while (m_RuleCounter < bound)
        GenerateOneDecoration(m_RuleCounter++);
}

bool c_MapGenerator::StoreOverworld()
{
    ValidMap();
    if (g_GamePlayerData)
    {
        // The player record keeps 49 characters of it.
        snprintf(g_GamePlayerData->m_RespawnMap, sizeof(g_GamePlayerData->m_RespawnMap), "%.49s", m_MapName);
        g_GamePlayerData->m_RespawnPositionX = g_GamePlayerData->m_RespawnOutsidePositionX = m_SizeX / 2;
        g_GamePlayerData->m_RespawnPositionY = g_GamePlayerData->m_RespawnOutsidePositionY = m_SizeY / 2;
    }
    // The world takes the first free map spawn slot; with none left (-1, the
    // world record reported it) there is no world to store.
    m_MapSpawnID = g_GameData->GetAvailableMapSpawnID();
    bool stored = m_MapSpawnID >= 0 && g_Hollowmere;
    if (stored && !g_Hollowmere->StartDBTransaction())
    {
        // The shell has told the player already.
        ClearRecords();
        FreeLayers();
        return false;
    }
    stored = stored && SaveMap(m_MapName) && SaveMonster(m_MapName) && SaveObject(m_MapName);
    if (!stored)
    {
        if (g_Hollowmere)
            g_Hollowmere->RollbackDBTransaction();
        TellUnableToSave();
    }
    else if (!g_Hollowmere->EndDBTransaction())
    {
        stored = false;
        TellUnableToSave();
    }
    if (!stored)
    {
        m_MapSpawnID = -1;
        ClearRecords();
        FreeLayers();
    }
    return stored;
}

// The world is stored: the canvas goes, the slot is taken and the game saved.
// A failed save tells the player itself; the committed world stands and the
// next save stores the slot mark.
bool c_MapGenerator::HandOverOverworld()
{
    if (m_MapSpawnID < 0)
        return false;
    FreeLayers();
    if (g_GamePlayerData)
        g_GamePlayerData->SetPos(m_SizeX / 2, m_SizeY / 2);
    g_Game->m_NPCsChanged = true;
    g_Game->Cleanup(m_MapSpawnID);
    g_GameData->SetMapSpawnIDUsed(m_MapSpawnID, true);
    m_MapSpawnID = -1;
    if (g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
    return true;
}
