#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "support/fixture_map.h"
#include "ui/scene_manager.h"

class c_Map;
class c_Tile;

// Every test of a game on its maps: a fresh writable folder with its own save.db, the content
// pack's definitions in a game scene, the per-game records, an avatar, the
// renderer and a view of the given size. Statistics stay in the process.
class WorldTest : public ::testing::Test
{
protected:
    static constexpr const char* k_Game = "0123456789ABCDEFGHIJKLMNOPQRSTU";

    void SetUp() override;
    void TearDown() override;

    // The view's size in pixels (the tile stays 64 pixels at game scale 1).
    void SetView(int width, int height);
    // Stores the fixture in this test's save.db.
    void Store(const test_support::c_FixtureMap& map);
    // A new map of that name, current (and the world map for "worldmap"),
    // loaded with init(0) to init(last).
    c_Map* Load(const std::string& name, int last = 12);
    // The fixture stored, then loaded whole.
    c_Map* StoreAndLoad(const test_support::c_FixtureMap& map);
    // The unpacked Data (or Discovered) of one row of table Maps; "" when none.
    std::string Stored(const std::string& row, const std::string& column = "Data");
    // The unpacked Data of one row of a per-game table (an empty row name:
    // the game's own row, as Seeds and NPCs keep it); "" when none.
    std::string StoredData(const std::string& table, const std::string& row);
    int QueryInt(const std::string& sql);
    bool Exec(const std::string& sql);
    static int Stats(const std::string& name);
    static c_Tile* At(c_Map* map, int x, int y);

    std::string m_Folder;
    c_SceneManager m_SceneManager;
    Hollowmere m_Shell;
};

// The bytes of a file of tests/fixtures/world/.
std::string ReadFixture(const std::string& name);

// The elements of that name in a stored document, each as its attributes in
// document order: a reader of the stored form of its own, by plain text.
using t_Attributes = std::vector<std::pair<std::string, std::string>>;
std::vector<t_Attributes> Elements(const std::string& document, const std::string& name);
// One attribute's value ("" when absent) and whether it is there.
std::string ValueOf(const t_Attributes& element, const std::string& name);
bool HasAttribute(const t_Attributes& element, const std::string& name);
// The attribute names in order, joined by spaces.
std::string NamesOf(const t_Attributes& element);
