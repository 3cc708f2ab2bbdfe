#pragma once
#include <bitset>
#include <cstdint>
#include <list>
#include <map>
#include <rapidxml/rapidxml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/spawn_data.h"
#include "ui/scene.h"

class c_InterfaceLabel;
class c_MainInterface;
class c_Map;
class c_MapObject;
class c_MapTemplate;
class c_MonsterList;
class c_NPC;
class c_ObjectList;
class c_Particule;
class c_Quest;
class c_RecipeList;
class c_SeedList;
class c_SpawnList;
class c_SpawnMonster;
class c_Sprite;
class c_Tile;
class c_TileTemplate;

// The scene of a running game: the maps, the HUD, the content definitions read
// from the data files, the spawn points and both spawn tables, the seeds, the
// villagers and quests, and the menus' new marks. Holds about 10 MB by value
// (the spawn tables): always made with new.
class c_Game : public c_Scene
{
public:
    static const int k_NbSpawnBuckets = 20;
    static const int k_NbRecipeMarks = 2000;
    static const int k_NbItemMarks = 10000;
    static const int k_NbAchievementMarks = 15;
    static const int k_NbCollectionKinds = 8;
    static const int k_NbCollectionFlags = 30;

    explicit c_Game(const char* name);
    ~c_Game() override;
    c_Game(const c_Game&) = delete;
    c_Game& operator=(const c_Game&) = delete;

    // --- life (game_activation.cpp) ---
    // Makes this g_Game and reads the game's scene file. The staged game
    // loading comes with the game scene's own work.
    bool init() override;
    // While paused (a menu is open) the game takes no play input.
    void SetGamePaused(bool pause);
    // The weather setting changed during the game; the particles and the tint
    // come with the weather's own work.
    void ActivateWeather();
    void DisableWeather();

    // --- transit starters (game_transit.cpp) ---
    // Each chooses its target (tile, kind of transit, fade speed); the fade,
    // its sounds and labels, the map swap and the arrival come with the map
    // transit's own work, so m_InTransit is left alone for now.
    void SetTransit(const char* mapName, int x, int y, float fadeSpeed);
    // With no map name (x then 0) the destination is the player's respawn point.
    void Teleport(int x, int y, const char* mapName, bool force);
    // Respawns the player: at the map's light respawn after a death by darkness.
    void PlayerDied(bool byDarkness);
    // Redraws the light overlay from the map and the equipped light (comes
    // with the light overlay's own work).
    void SetCandle();
    // The cut-scenes' black bars: SetCutscene hides the HUD and shows them,
    // Ready hides them and shows the HUD; both come with the map transit's
    // own work.
    void SetCutscene();
    void Ready() override;

    // --- content definitions (game_definitions.cpp) ---
    // objects.data: objects, then its plans (recipes).
    void InitObjects();
    void InitMonsters();
    void InitTilesTemplate();
    void InitMapsTemplate();

    c_TileTemplate* GetTileTemplate(int id);
    // The template of that id, else that of id - 1, else null.
    c_MapTemplate* GetMapTemplate(int id);
    // A random template of that level, kind and depth (and wall, unless -1);
    // 1 when none matches.
    int FindMapTemplateLevel(int level, int type, bool deep, int wallType);
    c_RecipeList* GetRecipe(int id);
    bool RecipeExistsToCreateItem(int objectID);
    // The first recipe, in ascending id, that makes the object (with at least
    // one ingredient when asked); null when none.
    c_RecipeList* GetFirstRecipeCreating(int objectID, bool withIngredients);
    // Learns every recipe that has become available.
    void CheckForAvailablerecipe();

    // --- new marks (game_new_marks.cpp) ---
    void CheckForNewRecipe();
    void CheckforNewItem();
    // Files a monster killed for the first time as new in the bestiary.
    void SetNewMonster(int monsterID);
    // Clears every item's new mark and the new-item flag.
    void RemoveAllNewItems();
    // Some achievement row has a step to claim.
    bool HasNewAchievement() const;
    // Some collection item is marked new.
    bool HasNewCollection() const;
    // Some monster met for the first time is waiting in the bestiary.
    bool HasNewMonster() const;

    // --- whole-game save (game_save.cpp) ---
    // The checks run before anything is written (ValidSeedData: game_seeds.cpp,
    // ValidNPCsData: game_npcs.cpp), and the spawn, map, seed and villager
    // part of the save, inside the caller's transaction.
    bool ValidSpawnData();
    bool ValidSpawnMonsterData();
    bool ValidSeedData();
    bool ValidNPCsData();
    bool SaveSpawnData();
    // The whole-game save's transaction has been committed: what it wrote no
    // longer needs writing (the current map's dirty marks, the villagers' flag).
    void SaveCommitted();

    // --- spawn tables (game_spawn_tables.cpp) ---
    // Copies both stored tables (row "game" of Objects and Monsters) over the
    // constructed ones; a damaged last-used world record is worked out again.
    void LoadSpawnTables();
    // The highest map spawn id in use, then each table's last world record.
    void UpdateLastSpawnIDUsed();
    // Clears one map spawn slot in both spawn tables (a new map takes it).
    void Cleanup(int mapSpawnID);
    // The respawn timers of every map in use count down, in both tables.
    void UpdateSpawnTimers(float dt);
    // 14400 s to 79200 s on the day clock; the rest is night.
    bool IsDaytime() const { return m_Clock >= 14400.0f && m_Clock < 79200.0f; }
    // The bucket of a spawn id (its index mod 20).
    static int SpawnBucket(int spawnID);

    // --- object spawn points (game_spawn_points.cpp) ---
    // The game scene owns the point from now on.
    void AddNewObjectSpawn(c_SpawnList* point);
    // Every point of the current map tries to spawn, then the tiles are streamed.
    void SpawnObjects(bool);
    // Deletes the first point of the current map standing at (x, y) and
    // rewrites the map's row; false when there is none.
    bool RemoveSpawnObject(int x, int y);
    // A point of the current map at (x, y) that grows the object back after
    // its SpawnTimer; false when the map has no free spawn id or the object
    // has no definition.
    bool CreateObjectSpawn(int x, int y, int objectID);
    // The frame's pass over one bucket: removed points go, the others update;
    // a removal rewrites its map's row.
    void UpdateObjectBucket(int bucket);
    // The loading pass over buckets first..last: every point updates; moved and
    // removed points rewrite their map's row.
    void RefreshObjectBuckets(int first, int last);

    // --- monster spawn points (game_monster_spawns.cpp) ---
    // The frame's pass over one bucket: removed points go, the others update;
    // a removal rewrites its map's row.
    void UpdateMonsterBucket(int bucket);
    // The loading pass over all buckets: every point updates, removed points go.
    void RefreshMonsterBuckets();
    // Every point of the current map tries to spawn, then the tiles are streamed.
    void SpawnMonsters(bool);
    // A monster point at the player's tile of the current map (a released
    // animal); false when the map has no free spawn id, and the animal stays
    // with the player. Virtual so that a stand-in game can take the call.
    virtual bool AddNewPetMonster(int monsterID);
    // Gathering counts for no quest condition yet.
    void AddGatherForQuest(int objectID, int amount);
    // The tower floor's clock stops (comes with the tower timer's own work).
    void StopInfernoTimer();

    // --- spawn-point rows (game_spawn_rows.cpp) ---
    // The map's loader brings the current map's points in from its rows
    // (villagers need nothing here).
    void InitObjectsSpawn();
    void InitNPCsSpawn();
    void InitMonstersSpawn();
    // The readers of one row's document, for the map of that spawn id: a
    // point of another map is skipped with a report.
    void ReadObjectSpawns(const char* text, int length, int mapSpawnID);
    void ReadMonsterSpawns(const char* text, int length, int mapSpawnID);
    // Writes one map's row from the buckets (0: "worldmap", else the current
    // map's name), inside the caller's transaction.
    void SaveSpawnObjects(int mapSpawnID);
    void SaveSpawnMonsters(int mapSpawnID);
    // Deletes every monster point, then every object point, of that map spawn
    // id from all buckets; the others keep their order.
    void UnloadSpawns(int mapSpawnID);

    // --- planted seeds (game_seeds.cpp) ---
    void AddSeed(c_SeedList* seed);
    // Takes the first seed at (x, y) off the list; its cell keeps it.
    void RemoveSeed(int x, int y);
    // A seed being deleted leaves the list.
    void ForgetSeed(c_SeedList* seed);
    // Reads the Seeds row onto the world map's crop cells.
    void InitSeeds();
    // The reader of the Seeds row's document.
    void ReadSeeds(const char* text, int length);
    bool SaveSeeds();

    // --- tutorial targets ---
    // An object that goes stops being a tutorial target (with the targets'
    // own work).
    void ResetFirstTutorialItem(c_MapObject*) {}

    // --- light and weather (game_weather.cpp) ---
    // The desert and snow flags from the player's tile, and the tower floor's
    // banner: with the weather's and the tower's own work.
    void CheckIfDesertOrSnow();
    void StartDisplayFloorLevel();
    // The weather particles follow the avatar's move (with the weather's own
    // work); the tower floor's timer starts with its counters cleared (the
    // floor's score comes with the tower's own work).
    void UpdateWeatherPosition(float dx, float dy);
    void StartInfernoTimer();

    // --- villagers and quests (game_npcs.cpp) ---
    // Reads the NPCs row of the current game; nothing without a row.
    void InitNPCs();
    // The reader of the NPCs row's document: quests first, then villagers.
    // Damaged parts are reported and skipped; the first of two equal ids wins.
    void ReadNPCs(const char* text, int length);
    // Writes the NPCs row inside the caller's transaction.
    bool SaveNPCs();
    void RemoveQuest(int questID);
    bool NPCContainQuest(int questID);
    // Deletes every quest that no villager lists.
    void CleanupQuests();
    // A monster kill counts for the started story quests that ask for it.
    void AddKillForQuest(int monsterID);
    // Called after every craft with the result and the amount made; crafting
    // counts for no quest condition yet.
    void AddCraftForQuest(int objectID, int amount);
    // The villagers' step of the frame: while the game runs, each villager's
    // timer; a change saves the whole game.
    void UpdateNPCs(float dt);

    // --- online link (online/game_link.cpp) ---
    // Starts a login: nothing while offline or while a stage is under way.
    void Reconnect();
    void SetupConnection();
    // Sends the request of m_LoginMode.
    void DoLogin();
    void LoginGameServer(const std::string& host, int port, int64_t ticket, const std::string& token);
    void DoLoginGameServer();
    // After the app's return to the foreground.
    void RetryConnect();
    // The per-frame link step: keep-alive, supervision and retry timers.
    void UpdateConnection(float dt);
    // The four link flags and the reconnect timer, cleared together.
    void ClearLinkState();
    bool IsLinkPending() const;

    c_Map* m_CurrentMap;
    c_Map* m_WorldMap;
    c_Map* m_TransitMap;
    c_MainInterface* m_Interface;
    c_Sprite* m_FadeSprite;
    c_InterfaceLabel* m_TransitLabel;
    c_InterfaceLabel* m_FloorLabel;
    c_Sprite* m_NightOverlay;
    c_Sprite* m_WeatherFilter;
    c_Sprite* m_CandleOverlay;
    bool m_InTransit;
    float m_FadeSpeed;
    int32_t m_TransitKind;
    float m_Clock;
    int32_t m_TransitX;
    int32_t m_TransitY;
    bool m_Generating;
    bool m_Loading;
    int32_t m_DeathCount;
    float m_ReviveOfferPause;
    int32_t m_TransitDirection;
    bool m_Paused;
    int32_t m_CurrentHour;
    c_Sprite* m_CutsceneBarTop;
    c_Sprite* m_CutsceneBarBottom;
    float m_AdPauseTimer;
    int32_t m_BeachTileID;
    int32_t m_WaterTileID[4];
    int32_t m_FullMapZoomLevel;
    float m_FullMapZoom;
    std::map<int32_t, c_Quest*> m_Quests;
    std::vector<c_SpawnList*> m_ObjectSpawnBuckets[k_NbSpawnBuckets];
    std::vector<c_SpawnMonster*> m_MonsterSpawnBuckets[k_NbSpawnBuckets];
    std::map<int32_t, c_ObjectList*> m_Objects;
    std::map<int32_t, c_MonsterList*> m_Monsters;
    std::map<int32_t, c_RecipeList*> m_Recipes;
    std::vector<c_SeedList*> m_Seeds;
    std::list<c_Particule*> m_WeatherParticles;
    std::map<int32_t, c_NPC*> m_NPCs;
    std::bitset<k_NbRecipeMarks> m_NewRecipes;
    std::bitset<k_NbItemMarks> m_NewItems;
    std::bitset<k_NbAchievementMarks> m_NewAchievements;
    bool m_NewCollections[k_NbCollectionKinds][k_NbCollectionFlags];
    bool m_HasNewItem;
    bool m_HasNewTreasureMap;
    bool m_HasNewRecipe;
    std::list<std::string> m_NewNormalMonsters;
    std::list<std::string> m_NewRareMonsters;
    std::list<std::string> m_NewBossMonsters;
    std::unordered_map<int32_t, c_TileTemplate*> m_TileTemplates;
    c_TileTemplate* m_EmptyTileTemplate;
    c_TileTemplate* m_EmptySecondLayerTileTemplate;
    std::map<int32_t, c_MapTemplate*> m_MapTemplates;
    c_SpawnData m_SpawnData;
    c_SpawnMonsterData m_SpawnMonsterData;
    bool m_NPCsChanged;
    c_Sprite* m_TeleportBottom;
    c_Sprite* m_TeleportTop;
    int32_t m_LastInventoryMenu;
    int32_t m_LastUsedMapSpawnID;
    bool m_WeatherOn;
    float m_WeatherTimer;
    uint8_t m_WeatherColor[4];
    bool m_InDesert;
    bool m_InSnow;
    std::string m_GameServerHost;
    int32_t m_GameServerPort;
    int64_t m_GameServerTicket;
    std::string m_GameServerToken;
    bool m_LoginConnecting;
    bool m_GameServerConnecting;
    bool m_LoginSent;
    bool m_GameServerLoginSent;
    int32_t m_LoginMode;
    float m_ReconnectTimer;
    float m_KeepAliveTimer;
    float m_FloorLabelTimer;
    float m_TowerTimer;
    bool m_TowerTimerRunning;
    int32_t m_TowerDamageTaken;
    int64_t m_TowerDamageDealt;
    int32_t m_TowerMonstersLeft;
    c_MapObject* m_TutorialItems[4];
    c_Tile* m_TutorialCave;
    float m_HintTimer;

private:
    void ReadObject(rapidxml::xml_node<>* element);
    void ReadRecipe(rapidxml::xml_node<>* element);
    void ReadMonster(rapidxml::xml_node<>* element);
    void ReadTileTemplate(rapidxml::xml_node<>* element);
    void ReadMapTemplate(rapidxml::xml_node<>* element);
    void DeleteDefinitions();
    void DeleteSpawnPoints();
    // Frees the point's record, unhooks its standing object and deletes it.
    void DeleteObjectPoint(c_SpawnList* point);
    // Rewrites one map's object (or monster) row in a transaction of its own,
    // or inside the one already open.
    void RewriteSpawnRow(bool monsters, int mapSpawnID);
    // Frees the point's record, takes its monster off the maps and deletes it.
    void DeleteMonsterPoint(c_SpawnMonster* point, const char* corruptStat);
    // After a pass removed points: the current map's row, else the world's.
    void RewriteMonsterRows(bool world, bool other);
    void ReadQuest(rapidxml::xml_node<>* element);
    void ReadNPC(rapidxml::xml_node<>* element);
    void DeleteNPCs();
    void SuperviseStage(float dt);
};

extern c_Game* g_Game;

// The object definition of that id in the running game, or null.
c_ObjectList* FindObjectDefinition(int id);
// The template of the running game's current map, or null.
c_MapTemplate* CurrentMapTemplate();
