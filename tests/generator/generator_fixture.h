#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "generator/map_generator.h"
#include "support/game_fixture.h"
#include "ui/scene_manager.h"

class c_Map;
class c_Tile;

// A generator whose passes tell what ran, in order.
class c_TestGenerator : public c_MapGenerator
{
public:
    void GenerateOcean(bool allSides) override { m_Calls.push_back(allSides ? "Ocean(all)" : "Ocean(some)"); }
    void GenerateDarkWater() override { m_Calls.push_back("DarkWater"); }
    void GenerateOneDecoration(int rule) override { m_Rules.push_back(rule); }
    void GenerateSecondLayer() override { m_Calls.push_back("SecondLayer"); }
    void GenerateCave() override { m_Calls.push_back("Cave"); }
    void GenerateInsideRiver(int ground) override { m_Calls.push_back("InsideRiver(" + std::to_string(ground) + ")"); }
    void GenerateTemple() override { Interior("Temple"); }
    // The fixed-layout rooms stand aside: these tests look at the exits alone.
    void GenerateCastleBasement() override {}
    void GenerateDesertTemple() override {}
    void GenerateTower() override {}
    void GenerateFinalBossRoom() override {}
    void GenerateInfernalTower() override {}
    void GeneratePredefined() override {}
    void GenerateTipi() override {}
    void GenerateHouse() override {}
    void GenerateCastle() override {}
    // The cellar draw switches the map to its own template.
    void GenerateMerchantHouse() override
    {
        if (m_MerchantTemplate != -1)
            m_TemplateID = m_MerchantTemplate;
    }
    void GenerateDesertTempleLabyrinth() override { Interior("DesertLabyrinth"); }
    void GenerateObjects() override
    {
        m_Calls.push_back("Objects");
        if (m_Populate)
            m_Populate(*this);
    }
    void GenerateMonsters() override { m_Calls.push_back("Monsters"); }

    std::vector<std::string> m_Calls;
    std::vector<int> m_Rules;
    // The template a merchant house goes on with (-1: the one it was entered with).
    int m_MerchantTemplate = -1;
    // The wall layer as the temple generators find it (after the room-grid marking).
    std::vector<int> m_WallsBeforeTemple;
    // Runs inside the population pass: records to write, cells to change.
    std::function<void(c_TestGenerator&)> m_Populate;

private:
    void Interior(const char* name);
};

// One stored element: its name and its attributes as "a=1 b=2", in order.
struct s_StoredElement
{
    std::string name;
    std::string attributes;
    std::vector<s_StoredElement> children;

    // The first child of that name (an empty element when there is none).
    const s_StoredElement& Child(const std::string& child) const;
    std::vector<const s_StoredElement*> Children(const std::string& child) const;
    // The value of one attribute, "<none>" when absent.
    std::string Get(const std::string& attribute) const;
};

// Every generator test: a fresh writable folder with the per-game tables of
// save.db, the shell, the scene manager's requests, a game scene with the
// content pack's definitions, and fresh world and player records.
class GeneratorTest : public ::testing::Test
{
protected:
    static const char k_Game[];
    // Side of the current map that EnterFrom makes.
    static const int k_OriginSide = 70;

    void SetUp() override;
    void TearDown() override;

    // The overworld, steps 0 to 20; false at the first step that refuses.
    bool GenerateWorld(c_MapGenerator& generator, int lastStep = 20);
    // A current map (owned by the game scene) with one door tile at (doorX,
    // doorY) into an interior of that template, size and entry; it respawns
    // at (84, 84) of the world map, on floor 0.
    c_Tile* EnterFrom(const char* mapName, int templateID, int doorX, int doorY, int interiorTemplate, int sizeX,
                      int sizeY, int entryX, int entryY, int mapLevel = 1);
    // The map EnterFrom made, whose floor and respawn points a test may change.
    c_Map* OriginMap();

    // A stored blob of one row as text; empty when the row or its data is missing.
    std::string Row(const char* table, const std::string& key);
    bool RowExists(const char* table, const std::string& key);
    int CountRows(const char* table, const std::string& likeKey);
    // The stored document's root, decoded by the test's own reader.
    s_StoredElement Document(const char* table, const std::string& key);
    // Every cell of the map's block rows by (x, y): its tile attributes; each
    // cell must appear once, inside the map.
    std::map<std::pair<int, int>, std::string> Cells(const std::string& map, int sizeX, int sizeY);
    sqlite3* Db();
    bool Exec(const std::string& sql);
    // The first column of the first row; -1 without a row.
    int QueryInt(const std::string& sql);
    // Whether the shell was asked for the "unable to save" popup since SetUp.
    bool ToldUnableToSave() const;
    // The game's row of villagers, as a new game's loading makes it: an
    // interior's save stores its villagers there.
    void MakeVillagersRow();

    Hollowmere m_Shell;
    c_SceneManager m_SceneManager;
    std::unique_ptr<test_support::c_GameFixture> m_Game;

private:
    sqlite3* m_Db = nullptr;
};

// A generator test that loads maps as the game does: the tile sheet, the
// tile renderer and an avatar stand ready.
class MapLoadingTest : public GeneratorTest
{
protected:
    void SetUp() override;
    void TearDown() override;
};

// "a=1 b=2" holds the attribute with exactly that value.
std::string AttributeValue(const std::string& attributes, const std::string& name);
