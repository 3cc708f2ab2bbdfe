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

    // --- life (game_activation.cpp, game_loading.cpp) ---
    // Makes this g_Game, reads the definitions, the scene file and both spawn
    // tables, makes the avatar and the world map, and starts the staged
    // loading: 22 generation steps first when the world is not stored yet.
    bool init() override;
    // One loading step (the progress's step counter), one a frame.
    void AsyncLoading() override;
    // Ignored while the loading runs; activation shows the HUD, resumes the
    // game and puts the avatar on its bed when it stands on one.
    void SetActive(bool active) override;
    // Hides the cut-scene bars and shows the HUD.
    void Ready() override;
    // While paused (a menu is open) the maps and monsters stand still.
    void SetGamePaused(bool pause);
    // Whether a loading (generation or load steps) is running.
    bool IsLoadingRunning() const { return m_LoadingStep != -1 && m_LoadingStep != m_LoadingSteps; }

    // --- the frame (game_update.cpp) ---
    void update(float dt) override;

    // --- transit (game_transit.cpp) ---
    // Starts an ordinary map change to (x, y) of the map; a map not stored
    // yet is generated first (a refusal cancels the transit).
    void SetTransit(const char* mapName, int x, int y, float fadeSpeed);
    // Teleport with its effect; refused beside a monster other than a
    // chicken unless forced or ballooning. With no map name the destination
    // is the respawn point.
    void Teleport(int x, int y, const char* mapName, bool force);
    // Death and respawn: at the map's light respawn after a death by darkness.
    void PlayerDied(bool byDarkness);
    // The cut-scenes' black bars: shown, the HUD hidden.
    void SetCutscene();
    // The frame's fade while a transit runs; the arrival swaps the maps once
    // the cover is black.
    void UpdateTransit(float dt);
    // The transit of the door the player stands on, as a step onto it starts it.
    void CheckTransitionTile();

    // --- light, weather and the tower floor (game_light.cpp,
    // game_weather.cpp, game_tower.cpp) ---
    // Sets the light overlay from the map and the equipped light.
    void SetCandle();
    // The desert and snow flags from the player's tile.
    void CheckIfDesertOrSnow();
    // The particles follow the view (not while it is held at a border).
    void UpdateWeatherPosition(float dx, float dy);
    void ActivateWeather();
    void DisableWeather();
    void StartDisplayFloorLevel();
    void StartInfernoTimer();
    // Scores the floor: stored when better, tokens added, popup, save.
    void StopInfernoTimer();
    // The score of a floor run (t seconds, damage taken and dealt), and the
    // tokens of a floor; both 0 when the run cannot be scored (t <= 0, f < 1).
    static int64_t InfernoScore(float seconds, int32_t damageTaken, int64_t damageDealt);
    static int InfernoTokens(int floor);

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
    // Takes the monster's new mark off (from the list SetNewMonster chose);
    // whether its resource name is in one of the three lists. An undefined
    // id changes nothing and is not new.
    void RemoveNewMonster(int monsterID);
    bool HasNewMonster(int monsterID) const;
    bool HasNewNormalMonster() const { return !m_NewNormalMonsters.empty(); }
    bool HasNewRareMonster() const { return !m_NewRareMonsters.empty(); }
    bool HasNewBossMonster() const { return !m_NewBossMonsters.empty(); }
    // Some collection item of that kind (0..7) is marked new; false outside.
    bool HasNewCollection(int kind) const;
    // The tutorial's nearest starting objects and cave around the world
    // map's centre.
    void FindBeginningItemsForTutorial();
    void ResetFirstTutorialCave();
    // (x - sizeX/2)^2 + (y - sizeY/2)^2 on the world map.
    int GetDistanceItemDistanceFromCenter(int x, int y);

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
    // The same in a transaction of its own (or inside the one already open).
    void SaveSpawnMonstersInTransaction(int mapSpawnID) { RewriteSpawnRow(true, mapSpawnID); }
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

    // --- tutorial targets (game_new_marks.cpp) ---
    // An object that goes stops being a tutorial target.
    void ResetFirstTutorialItem(c_MapObject* object);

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
    // How far step 13 has come: the rows drawn, the objects spawned.
    int m_DrawnRows = 0;
    bool m_ObjectsSpawned = false;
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
    // Villagers taken out of the game whose cells the current map may still
    // show; deleted once the transit has replaced it.
    std::vector<c_NPC*> m_RetiredNPCs;
    void DeleteRetiredNPCs();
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
    // The fade cover's opacity without the sprite's byte rounding.
    float m_FadeOpacity = 0.0f;
    // The host's trace: each loading step run, each transit start and arrival.
    static void (*s_LoadingObserver)(int step, int steps, const char* title);
    static void (*s_TransitObserver)(int kind, const char* map, int x, int y, bool arrived);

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
    // --- loading helpers (game_loading.cpp) ---
    void GenerationStep(int step);
    void LoadStep(int step);
    void LoadSubMap();
    void MakeOverlays();
    // Step 13; false while it goes on at the next frame.
    bool DrawAndSpawn();
    void FinishLoading();
    void MakeWeatherParticles();
    void FailGeneration();
    // --- frame helpers (game_update.cpp) ---
    void UpdateWorld(float dt);
    void CheckDeath();
    void ShrinkDyingLight();
    void RunClock(float dt);
    void WakeUp();
    void UpdateNightTint();
    void CheckHour();
    void UpdateWeather(float dt);
    // --- transit helpers (game_transit.cpp) ---
    void StartTransit(const char* mapName);
    void Arrive();
    void DetachScreens();
    void AttachScreens();
    void ShowWeatherView();
    void DeleteTeleportSprites();
};

// Every tile of the map drawn, rows outer (the loading and the arrival).
void DrawAllTiles(c_Map* map);
// The tiles of rows first to end (excluded), as DrawAllTiles draws them.
void DrawTileRows(c_Map* map, int first, int end);
// The avatar's holders hung on the map's world node, the second layer
// between the lower and the upper halves.
void AttachPlayer(c_Map* map);
// A label of the language's font (the system font for the languages the
// bitmap font cannot write).
void SetLanguageFont(c_InterfaceLabel* label);

extern c_Game* g_Game;

// The object definition of that id in the running game, or null.
c_ObjectList* FindObjectDefinition(int id);
// The template of the running game's current map, or null.
c_MapTemplate* CurrentMapTemplate();
// Whether the current map is a tower floor (its template of the infernal-tower kind).
bool OnTowerFloor();
