/*
 * Builds the game scene with null pointers and neutral values, takes it apart again, and answers
 * lookups through g_Game. The constructor only sets fields; init() registers the scene and creates
 * the avatar and the world map. Teardown goes from the scene tree through maps, villagers, avatar,
 * HUD and definitions to the overlays, because these objects hang on one another's nodes. The
 * lookups give null or false while no game is registered.
 */
#include "game/game.h"

#include <cstring>

#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/particule.h"
#include "game/recipe_list.h"
#include "game/spawn_list.h"
#include "game/spawn_monster.h"
#include "game/tile_template.h"
#include "inventory/main_interface.h"
#include "ui/interface_label.h"
#include "ui/sprite.h"
#include "online/network.h"
#include "player/player.h"
#include "village/npc.h"
#include "world/map.h"

c_Game* g_Game = nullptr;

// The empty parentheses on m_NewCollections clear its whole 8 by 30 array. m_DrawnRows,
// m_ObjectsSpawned and m_FadeOpacity are not listed because the class gives them their starting
// values.
c_Game::c_Game(const char* name)
    : c_Scene(name), m_CurrentMap(nullptr), m_WorldMap(nullptr), m_TransitMap(nullptr), m_Interface(nullptr),
      m_FadeSprite(nullptr), m_TransitLabel(nullptr), m_FloorLabel(nullptr), m_NightOverlay(nullptr),
      m_WeatherFilter(nullptr), m_CandleOverlay(nullptr), m_InTransit(false), m_FadeSpeed(0.0f), m_TransitKind(0),
      m_Clock(0.0f), m_TransitX(0), m_TransitY(0), m_Generating(false), m_Loading(false), m_DeathCount(0),
      m_ReviveOfferPause(0.0f), m_TransitDirection(0), m_Paused(false), m_CurrentHour(0), m_CutsceneBarTop(nullptr),
      m_CutsceneBarBottom(nullptr), m_AdPauseTimer(0.0f), m_BeachTileID(-1), m_WaterTileID{-1, -1, -1, -1},
      m_FullMapZoomLevel(0), m_FullMapZoom(1.0f), m_NewCollections(), m_HasNewItem(false),
      m_HasNewTreasureMap(false), m_HasNewRecipe(false), m_EmptyTileTemplate(nullptr),
      m_EmptySecondLayerTileTemplate(nullptr), m_NPCsChanged(false), m_TeleportBottom(nullptr),
      m_TeleportTop(nullptr), m_LastInventoryMenu(0), m_LastUsedMapSpawnID(0), m_WeatherOn(false),
      m_WeatherTimer(0.0f), m_WeatherColor{0, 0, 0, 0}, m_InDesert(false), m_InSnow(false), m_GameServerPort(0),
      m_GameServerTicket(0), m_LoginConnecting(false), m_GameServerConnecting(false), m_LoginSent(false),
      m_GameServerLoginSent(false), m_LoginMode(0), m_ReconnectTimer(0.0f), m_KeepAliveTimer(0.0f),
      m_FloorLabelTimer(0.0f), m_TowerTimer(0.0f), m_TowerTimerRunning(false), m_TowerDamageTaken(0),
      m_TowerDamageDealt(0), m_TowerMonstersLeft(0), m_TutorialItems{nullptr, nullptr, nullptr, nullptr},
      m_TutorialCave(nullptr), m_HintTimer(0.0f)
{
}

namespace
{
// An overlay owned by the scene (kept referenced while detached).
template <class Node>
void DeleteOwned(Node*& node)
{
    if (!node)
        return;
    // Detached before the delete, so that no parent keeps a pointer to a freed node. The field is
    // passed by reference and nulled afterwards, so a second call does nothing.
    if (node->getParent())
        node->getParent()->removeChild(node, false);
    delete node;
    node = nullptr;
}
}

c_Game::~c_Game()
{
    removeAllChildren();
    // Particles and teleport sprites outlive their parents (the HUD, the
    // map's object layer): off them first.
    for (c_Particule* particle : m_WeatherParticles)
        if (particle->getParent())
            particle->getParent()->removeChild(particle, false);
    for (c_Sprite* sprite : {m_TeleportBottom, m_TeleportTop})
        if (sprite && sprite->getParent())
            sprite->getParent()->removeChild(sprite, false);
    // Worked out before the first delete, because the pointers may name one object, as after
    // init(), and each map must be deleted once. With a sub-map current and m_TransitMap equal to
    // m_WorldMap, the sub-map goes first, the transit branch is skipped and the world map goes
    // last.
    bool worldIsCurrent = m_CurrentMap == m_WorldMap;
    delete m_CurrentMap;
    if (m_TransitMap && m_TransitMap != m_WorldMap && m_TransitMap != m_CurrentMap)
        delete m_TransitMap;
    if (!worldIsCurrent)
        delete m_WorldMap;
    m_CurrentMap = m_WorldMap = m_TransitMap = nullptr;
    // Villager sprites may still hang on cells of the maps deleted above.
    DeleteNPCs();
    delete g_Player;
    g_Player = nullptr;
    // A server-time request under way holds the HUD too: it then goes when
    // the reply comes, unanswered.
    if (m_Interface)
        m_Interface->release();
    m_Interface = nullptr;
    DeleteDefinitions();
    for (c_Particule* particle : m_WeatherParticles)
        delete particle;
    m_WeatherParticles.clear();
    DeleteOwned(m_TeleportBottom);
    DeleteOwned(m_TeleportTop);
    DeleteSpawnPoints();
    // A newer scene may have registered itself in the meantime; its pointer is then left alone.
    if (g_Game == this)
        g_Game = nullptr;
    DeleteOwned(m_TransitLabel);
    DeleteOwned(m_FloorLabel);
    DeleteOwned(m_NightOverlay);
    DeleteOwned(m_WeatherFilter);
    DeleteOwned(m_CutsceneBarTop);
    DeleteOwned(m_CutsceneBarBottom);
    DeleteOwned(m_CandleOverlay);
    DeleteOwned(m_FadeSprite);
    if (g_Network)
        g_Network->Close();
    if (g_LeaderboardNetwork)
        g_LeaderboardNetwork->Close();
}

// The containers hold raw pointers, so each value is deleted before clear() drops it. Everything
// ends empty or null, so a repeated call, or one for a scene that never ran init(), finds nothing
// to free.
void c_Game::DeleteDefinitions()
{
    for (auto& entry : m_Objects)
        delete entry.second;
    m_Objects.clear();
    // The Empty ids share the two templates of id -1, deleted last.
    for (auto& entry : m_TileTemplates)
        if (entry.second != m_EmptyTileTemplate && entry.second != m_EmptySecondLayerTileTemplate)
            delete entry.second;
    m_TileTemplates.clear();
    for (auto& entry : m_MapTemplates)
        delete entry.second;
    m_MapTemplates.clear();
    for (auto& entry : m_Monsters)
        delete entry.second;
    m_Monsters.clear();
    for (auto& entry : m_Recipes)
        delete entry.second;
    m_Recipes.clear();
    delete m_EmptyTileTemplate;
    delete m_EmptySecondLayerTileTemplate;
    m_EmptyTileTemplate = nullptr;
    m_EmptySecondLayerTileTemplate = nullptr;
}

// Spawn points of maps that were not unloaded with their map.
void c_Game::DeleteSpawnPoints()
{
    // The 20 buckets themselves stay, as they are members of the scene; only their points are
    // deleted, and clearing each bucket leaves no freed pointer behind.
    for (std::vector<c_SpawnList*>& bucket : m_ObjectSpawnBuckets)
    {
        for (c_SpawnList* point : bucket)
            delete point;
        bucket.clear();
    }
    for (std::vector<c_SpawnMonster*>& bucket : m_MonsterSpawnBuckets)
    {
        for (c_SpawnMonster* point : bucket)
            delete point;
        bucket.clear();
    }
}

c_ObjectList* FindObjectDefinition(int id)
{
    if (!g_Game)
        return nullptr;
    // Uses find() because operator[] would insert a null entry for an unknown id, which later
    // passes over m_Objects would then meet.
    auto found = g_Game->m_Objects.find(id);
    return found == g_Game->m_Objects.end() ? nullptr : found->second;
}

c_MapTemplate* CurrentMapTemplate()
{
    if (!g_Game || !g_Game->m_CurrentMap)
        return nullptr;
    // GetMapTemplate falls back to the id below: a map with template id 41 gets template 40 when
    // only that one is defined.
    return g_Game->GetMapTemplate(g_Game->m_CurrentMap->m_TemplateID);
}

bool OnTowerFloor()
{
    // A null template counts as no tower floor, so callers need not check for a running game or a
    // current map first.
    c_MapTemplate* map = CurrentMapTemplate();
    return map && map->m_Type == MapTemplateType_InfernalTower;
}
