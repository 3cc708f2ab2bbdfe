#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "game/game.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "ui/scene_manager.h"

#include "records/record_xml.h"
#include "world/map.h"

class c_MonsterList;
class c_NPC;
class c_ObjectList;
class c_Quest;
class c_Map;

// A world map that always finds a spot for a treasure.
class c_TreasureWorld : public c_Map
{
public:
    c_TreasureWorld() : c_Map("worldmap") {}
    void GetTreasureMapLocation(int, int& x, int& y, int) override
    {
        x = 40;
        y = 50;
    }
};

// The document a record's Save (quest or villager) writes under "root".
template <class Record>
std::string PrintedElement(Record& record)
{
    RecordXml::Document doc;
    RecordXml::Node* root = RecordXml::StartDocument(doc);
    record.Save(doc, root);
    int length = 0;
    char* text = RecordXml::Print(doc, length);
    std::string printed(text, (size_t)length);
    delete[] text;
    return printed;
}

// A running game for the villager tests: the shell (its text table read from
// the content pack), every per-game record, a game scene whose definitions
// the test makes (or reads from the content pack), the scene manager, and the
// game's draws from a script or a stated seed. Statistics stay in the process.
class VillageTest : public ::testing::Test
{
protected:
    static const char* const k_GameID;

    void SetUp() override;
    void TearDown() override;

    // --- definitions ---
    c_ObjectList* Item(int id, int type, int minLevel, int diamond = 0, int giveItem = -1);
    c_MonsterList* Monster(int id, int minLevel, int spawnTimer = 60);
    void UseContentPack();

    // --- draws ---
    // The draws come from the list, then the last one again and again.
    void Draws(const std::vector<int>& draws);
    // The draws come from the list, then from srand(seed) and rand().
    void DrawsThenSeed(const std::vector<int>& draws, unsigned seed);
    // How many draws the game has taken since the last Draws call.
    int DrawsTaken() const { return *m_DrawCount; }

    // --- villagers and quests ---
    c_NPC* Villager(int id, int type);
    c_Quest* Quest(int id);

    // --- the save database ---
    // The per-game tables and this game's NPCs row, as a new game makes them.
    void CreateGameTables();
    // The NPCs row's document as stored (unpacked), empty without one.
    std::string StoredNPCs();
    // A map of w x h cells, each with its base sprite, the current map when asked.
    c_Map* SmallMap(const char* name, int w, int h, bool current);

    // --- statistics ---
    static bool StatSent(const std::string& name, const std::string& value);
    static int StatCount(const std::string& name);

    c_SceneManager m_SceneManager;
    Hollowmere m_Shell;
    c_UserData m_User;
    c_GlobalStats m_Global;
    c_GameData m_World;
    c_GamePlayerData m_Player;
    c_Stats m_Stats;
    c_Game* m_Game = nullptr;
    std::shared_ptr<int> m_DrawCount = std::make_shared<int>(0);
    std::vector<c_Map*> m_Maps;
};
