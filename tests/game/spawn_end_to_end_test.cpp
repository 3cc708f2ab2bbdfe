#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "app/blob_packing.h"
#include "app/display_scale.h"
#include "engine/image.h"
#include "engine/render_texture.h"
#include "app/hollowmere.h"
#include "engine/clock.h"
#include "game/game.h"
#include "game/seed_list.h"
#include "game/spawn_data.h"
#include "game/spawn_list.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "support/fixture_game.h"
#include "support/fixture_map.h"
#include "support/harness.h"
#include "ui/scene_manager.h"
#include "village/npc.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

using test_support::c_FixtureMap;

namespace
{
const char k_Game[] = "SPAWNS0123456789ABCDEFGHIJKLMNO";
const float k_Night = 80000.0f;
const float k_Day = 30000.0f;
const int k_CropField = 110000020;

// The unpacked Data of one row ("" row name: keyed by the game alone).
std::string StoredRow(const std::string& writable, const std::string& table, const std::string& row)
{
    sqlite3* db = nullptr;
    std::string text;
    sqlite3_open((writable + "save.db").c_str(), &db);
    std::string sql = "SELECT Data FROM " + table + " WHERE GameID = ?" + (row.empty() ? "" : " AND MapName = ?");
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK)
    {
        sqlite3_bind_text(statement, 1, k_Game, -1, SQLITE_TRANSIENT);
        if (!row.empty())
            sqlite3_bind_text(statement, 2, row.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_bytes(statement, 0) > 0)
        {
            int length = 0;
            char* unpacked =
                BlobPacking::Unpack(sqlite3_column_blob(statement, 0), sqlite3_column_bytes(statement, 0), length);
            if (unpacked)
                text.assign(unpacked, length);
            delete[] unpacked;
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return text;
}

c_FixtureMap World()
{
    c_FixtureMap world("worldmap", 40, 30);
    world.m_MapInfoAttributes = " RespawnX=\"38\" RespawnY=\"28\"";
    // A berry that grows back within seconds, a stone somewhere in a
    // rectangle, a stone without a place yet, two night branches.
    world.FixedObject(100000, 4209, 10, 10, 5);
    world.RandomObjectIn(100001, 4200, 20, 5, 25, 10, 60);
    world.FixedObject(100002, 3000, 15, 12, 30).night = true;
    world.FixedObject(100003, 4200, -1, -1, 60);
    world.FixedObject(100004, 3000, 34, 25, 30).night = true;
    world.FixedMonster(100000, 1, 30, 5, 60).extra = "NoMove=\"true\"";
    world.RandomObject(100020, 4201, 90);
    for (int x = 5; x <= 7; ++x)
        world.Cell(x, 18).wall = k_CropField;
    world.Seed(5, 18, 3104, "300.500000", false);
    world.Seed(6, 18, -1, "0.000000", true);
    world.m_NPCs = "<Npcs><NPC id=\"1\" NPCType=\"0\" OutsidePosX=\"12\" OutsidePosY=\"4\"><Quest id=\"3\"/>"
                   "<Shop item=\"4200\" cost=\"2\" amount=\"5\"/></NPC></Npcs>"
                   "<Quests><Quest id=\"3\" Text=\"quest_1_0\" Next=\"-1\" Started=\"true\">"
                   "<Condition Type=\"MonsterKilled\" Value=\"1\" Quantity=\"4\" Progress=\"1\"/>"
                   "<Reward Exp=\"10\" Coin=\"5\"/></Quest></Quests>";
    return world;
}

// One frame of the game's update as far as it is built: the seeds, the
// respawn timers, one bucket pass, the shown map's update; then the engine's
// frame (the game scene stays inactive, so the map is updated once).
void Frame(test_support::Headless& engine, int& bucketCounter)
{
    const float dt = 1.0f / 60.0f;
    for (c_SeedList* seed : g_Game->m_Seeds)
        seed->update(dt);
    g_Game->UpdateSpawnTimers(dt);
    g_Game->UpdateObjectBucket(bucketCounter % c_Game::k_NbSpawnBuckets);
    ++bucketCounter;
    g_Game->m_CurrentMap->update(dt);
    engine.step(1);
}

c_Map* LoadMap(const char* name, int last)
{
    c_Map* map = new c_Map(name);
    g_Game->m_CurrentMap = map;
    for (int step = 0; step <= last; ++step)
        map->init(step);
    g_Game->addChild(map);
    map->AddSecondLayer();
    map->SetActive(true);
    // The loading passes of the staged loading.
    g_Game->SpawnObjects(false);
    g_Game->RefreshObjectBuckets(0, 9);
    g_Game->RefreshObjectBuckets(10, 19);
    return map;
}

c_MapObject* ObjectAt(c_Map* map, int x, int y) { return map->m_Tiles[static_cast<size_t>(x + y * map->m_SizeX)]->m_Object; }

// Writes a row in a transaction and reads it back.
template <class Write>
std::string Rewritten(const std::string& writable, const std::string& table, const std::string& row, Write write)
{
    EXPECT_TRUE(g_Hollowmere->StartDBTransaction());
    write();
    EXPECT_TRUE(g_Hollowmere->EndDBTransaction());
    return StoredRow(writable, table, row);
}
}

TEST(SpawnEndToEnd, ObjectsComeAndGoOverTwoThousandFramesAndTheirRowsReadBackAsTheyWereWritten)
{
    test_support::s_HeadlessOptions options;
    options.startGame = true;
    test_support::Headless engine("spawn-end-to-end", options);
    ASSERT_TRUE(engine.booted());
    ASSERT_TRUE(engine.stepUntil([&] { return engine.scene() == "introscreen"; }, 400));

    const std::string writable = engine.writable();
    c_FixtureMap world = World();
    world.Store(writable, k_Game);
    c_FixtureMap zone = c_FixtureMap::Zone(1, 12, 12);
    zone.FixedObject(1, 4200, 3, 3, 60);
    zone.Store(writable, k_Game);
    std::unique_ptr<c_SpawnData> empty(new c_SpawnData());
    std::string zeroes(reinterpret_cast<const char*>(empty.get()), sizeof(c_SpawnData));
    c_FixtureMap::StoreData(writable, k_Game, "Objects", "game", zeroes);
    c_FixtureMap::StoreData(writable, k_Game, "Monsters", "game", zeroes);
    snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s", k_Game);

    g_SceneManager->SwitchTo("game");
    ASSERT_TRUE(engine.stepUntil([&] { return engine.scene() == "game" && g_Game; }, 100));
    // The maps are loaded by hand here, with the definitions the set-up read.
    test_support::HoldGameLoading();
    g_Game->m_Active = false;
    // The random places of the run come from seed 13.
    eng::Random::seed(13);
    g_Game->m_Clock = k_Night;
    g_GamePlayerData->m_PlayerPosX = 12;
    g_GamePlayerData->m_PlayerPosY = 12;
    g_GamePlayerData->m_Level = 4;
    g_GameData->SetMapSpawnIDUsed(0, true);
    g_GameData->SetMapSpawnIDUsed(1, true);
    c_Map* map = LoadMap("worldmap", 12);
    g_Game->m_WorldMap = map;
    g_Game->InitSeeds();
    g_Game->UpdateLastSpawnIDUsed();
    ASSERT_EQ(1u, g_Game->m_NPCs.size());
    ASSERT_EQ(2u, g_Game->m_Seeds.size());

    // Loaded at night: every object stands.
    s_SpawnState* world0 = g_Game->m_SpawnData.m_World;
    EXPECT_NE(nullptr, ObjectAt(map, 10, 10));
    EXPECT_EQ(1, world0[1].m_Spawned);
    EXPECT_TRUE(world0[1].m_PosX >= 20 && world0[1].m_PosX <= 25 && world0[1].m_PosY >= 5 && world0[1].m_PosY <= 10);
    EXPECT_NE(nullptr, ObjectAt(map, 15, 12));
    EXPECT_NE(nullptr, ObjectAt(map, 34, 25));
    EXPECT_EQ(1, world0[3].m_Spawned);
    EXPECT_EQ(1, world0[20].m_Spawned);
    std::string moved = StoredRow(writable, "Objects", "worldmap");
    EXPECT_NE(std::string::npos, moved.find("posX=\"" + std::to_string(world0[3].m_PosX) + "\""))
        << "the stone that found its place is written with it";

    int bucket = 0;
    int frame = 0;
    for (; frame < 100; ++frame)
        Frame(engine, bucket);
    // A picture of the shown map with its objects, to look at.
    eng::RenderTexture* picture = eng::RenderTexture::create(GetVisibleWidth(), GetVisibleHeight());
    ASSERT_NE(nullptr, picture);
    picture->beginWithClear(0, 0, 0, 1);
    map->visit();
    picture->end();
    eng::Image* image = picture->newImage();
    EXPECT_TRUE(image->saveToFile(std::string(HM_BINARY_DIR) + "/spawn-end-to-end.png"));
    image->release();

    // The berry is taken (its cell changes under it): it comes back after 5 s.
    c_Tile* berryCell = map->m_Tiles[10 + 10 * 40];
    berryCell->SetDecorationID(100000341);
    berryCell->SetDecorationID(-1);
    EXPECT_EQ(nullptr, berryCell->m_Object);
    EXPECT_EQ(5.0f, world0[0].m_Timer);
    for (; frame < 390; ++frame)
        Frame(engine, bucket);
    EXPECT_EQ(nullptr, berryCell->m_Object) << "not before its time";
    for (; frame < 430; ++frame)
        Frame(engine, bucket);
    EXPECT_NE(nullptr, berryCell->m_Object) << "back after its respawn time";

    // Daybreak on the shown map: the night branch near the player fades
    // away through its cell; its point is told nothing.
    g_Game->m_Clock = k_Day;
    Frame(engine, bucket);
    ++frame;
    EXPECT_EQ(nullptr, ObjectAt(map, 15, 12));
    EXPECT_EQ(1, world0[2].m_Spawned);
    EXPECT_NE(nullptr, ObjectAt(map, 34, 25)) << "a cell out of sight is not updated";

    // Into Zone1 at night; by day the far night branch of the world goes
    // through its point.
    g_Game->m_Clock = k_Night;
    map->SetActive(false);
    g_Game->removeChild(map, false);
    c_Map* cave = LoadMap("Zone1", 14);
    EXPECT_NE(nullptr, ObjectAt(cave, 3, 3));
    for (; frame < 900; ++frame)
        Frame(engine, bucket);
    EXPECT_EQ(1, world0[4].m_Spawned);
    g_Game->m_Clock = k_Day;
    for (; frame < 930; ++frame)
        Frame(engine, bucket);
    EXPECT_EQ(0, world0[4].m_Spawned);
    EXPECT_TRUE(world0[4].m_Timer > 29.0f && world0[4].m_Timer <= 30.0f) << "waiting its respawn time again";

    // Back on the world map for the rest of the run.
    cave->SetActive(false);
    g_Game->removeChild(cave, false);
    g_Game->m_CurrentMap = map;
    delete cave;
    g_Game->addChild(map);
    map->SetActive(true);
    g_Game->SpawnObjects(false);
    for (; frame < 2000; ++frame)
        Frame(engine, bucket);
    c_SeedList* wheat = g_Game->m_Seeds[0];
    EXPECT_LT(wheat->m_CurrentTime, 300.0f - 30.0f) << "seeds grew all along";
    // The reader keeps whole seconds (12.9 s reads as 12 s): saved on a whole
    // second, the seed reads back as it was.
    wheat->m_CurrentTime = static_cast<float>(static_cast<int>(wheat->m_CurrentTime));
    g_Game->m_NPCsChanged = true;

    ASSERT_TRUE(g_GameData->SaveGameData(k_Game, false));
    // No monster pass ran: the monsters' row is written as a removal would.
    Rewritten(writable, "Monsters", "worldmap", [] { g_Game->SaveSpawnMonsters(0); });
    std::map<std::string, std::string> stored;
    for (const char* table : {"Objects", "Monsters"})
    {
        stored[std::string(table) + "/game"] = StoredRow(writable, table, "game");
        stored[std::string(table) + "/worldmap"] = StoredRow(writable, table, "worldmap");
    }
    stored["Seeds"] = StoredRow(writable, "Seeds", "");
    stored["NPCs"] = StoredRow(writable, "NPCs", "");
    ASSERT_EQ(sizeof(c_SpawnData), stored["Objects/game"].size());

    // A new game scene reads the tables back byte for byte and writes every
    // row it reads as it stands.
    c_Game* played = g_Game;
    c_Game* fresh = new c_Game("game");
    g_Game = fresh;
    fresh->LoadSpawnTables();
    EXPECT_EQ(0, memcmp(&fresh->m_SpawnData, &played->m_SpawnData, sizeof(c_SpawnData)));
    EXPECT_EQ(0, memcmp(&fresh->m_SpawnMonsterData, &played->m_SpawnMonsterData, sizeof(c_SpawnMonsterData)));
    fresh->m_Objects.swap(played->m_Objects);
    fresh->m_Monsters.swap(played->m_Monsters);
    fresh->m_WorldMap = fresh->m_CurrentMap = map;
    const std::string& objects = stored["Objects/worldmap"];
    const std::string& monsters = stored["Monsters/worldmap"];
    fresh->ReadObjectSpawns(objects.c_str(), static_cast<int>(objects.size()), 0);
    fresh->ReadMonsterSpawns(monsters.c_str(), static_cast<int>(monsters.size()), 0);
    fresh->ReadSeeds(stored["Seeds"].c_str(), static_cast<int>(stored["Seeds"].size()));
    fresh->ReadNPCs(stored["NPCs"].c_str(), static_cast<int>(stored["NPCs"].size()));
    EXPECT_EQ(objects, Rewritten(writable, "Objects", "worldmap", [&] { fresh->SaveSpawnObjects(0); }));
    EXPECT_EQ(monsters, Rewritten(writable, "Monsters", "worldmap", [&] { fresh->SaveSpawnMonsters(0); }));
    EXPECT_EQ(stored["Seeds"], Rewritten(writable, "Seeds", "", [&] { fresh->SaveSeeds(); }));
    EXPECT_EQ(stored["NPCs"], Rewritten(writable, "NPCs", "", [&] { fresh->SaveNPCs(); }));
    EXPECT_NE(std::string::npos, stored["NPCs"].find("OutsidePosX=\"12\""));
    EXPECT_EQ(std::string::npos, monsters.find("NoMove")) << "no writer keeps it";

    fresh->m_Objects.swap(played->m_Objects);
    fresh->m_Monsters.swap(played->m_Monsters);
    fresh->m_WorldMap = fresh->m_CurrentMap = nullptr;
    fresh->m_Seeds.clear();
    // The avatar is the played game's.
    c_Player* player = g_Player;
    g_Player = nullptr;
    delete fresh;
    g_Player = player;
    g_Game = played;
}
